/*
 * Reports the elements, the boss, creep debuffs and running tower effects as JSON, and points the
 * camera for a script. SummonLine joins a summon's answer with state it reads itself, so it
 * belongs after the command has been applied. PointCamera is the one function here that changes
 * game state; the others only read it. An absent boss or camera shows as null instead of failing
 * the step.
 */
#include "app/scenario/ScenarioElements.h"

#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/scene/CameraRig.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/types/BaseElement.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"

namespace Zorvat::Scenario {

namespace {
Json Timers(float level1, float level2) {
    return Json::array({level1, level2});
}
}  // namespace

Json SummonLine(const Json& answer, int element) {
    Json line;
    line["element"] = std::string(BaseElementName(element));
    line["ok"] = answer.value("ok", false);
    // The game's own message when it showed one; the command's reason when it refused first.
    line["message"] = answer.value("message", answer.value("reason", std::string()));
    line["freePick"] = answer.value("freePick", false);
    line["mana"] = Tessik::GameControl::GetMana();
    line["startMana"] = Tessik::GameControl::GetStartMana();
    line["level"] = ZorLogic::GetPlayerElementProgress(element);
    const UnitCreep* boss = ZorBossManager::GetActiveBoss();
    // Both branches are wrapped in Json because an int and nullptr share no type the conditional
    // could yield.
    line["boss"] = boss ? Json(boss->instanceID) : Json(nullptr);
    return line;
}

Json PointCamera(const Step& step) {
    CameraRig* rig = CameraRig::instance;
    if (!rig) return {{"camera", nullptr}};
    // focusX alone is tested, yet focusZ is dereferenced with it, so whoever fills the step must
    // set both or neither. The focus keeps its height.
    if (step.focusX) rig->focus = {*step.focusX, rig->focus.y, *step.focusZ};
    if (step.zoom) rig->zoom = *step.zoom;
    if (step.yaw) rig->yaw = *step.yaw;
    // Apply runs before the line is built, so the line shows what the rig holds afterwards, which
    // can differ from what the step asked for.
    rig->Apply();
    return {{"camera",
             {{"focus", Json::array({rig->focus.x, rig->focus.z})},
              {"zoom", rig->zoom},
              {"yaw", rig->yaw}}}};
}

Json CreepDebuffs(const UnitCreep& c) {
    // The handle is empty when no flame effect is attached, and burningSources is then 0. The
    // napalm and geyser values are list sizes, so they count entries, not time.
    const ZorFlameDebuffEffect* flame = c.flameEffect.Get();
    return {{"rootBuff", Timers(c.rootBuff1, c.rootBuff2)},
            {"CorrosionBuff", Timers(c.CorrosionBuff1, c.CorrosionBuff2)},
            {"incantationBuff", Timers(c.incantationBuff1, c.incantationBuff2)},
            {"muckBuff", Timers(c.muckBuff1, c.muckBuff2)},
            {"novaBuff", Timers(c.novaBuff1, c.novaBuff2)},
            {"windStormBuff", Timers(c.windStormBuff1, c.windStormBuff2)},
            {"slowFactor", c.GetTowerZorSpeedBuff()},
            {"polarBuff", c.polarBuff},
            {"polarBite", c.currentPolarBuffValue},
            {"jinxed", c.jinxed},
            {"napalmStacks", c.flameThrowerBuffList.size()},
            {"geyserPending", c.GeyserTowerList.size()},
            {"fireTowerHit", c.fireTowerHit},
            {"burningSources", flame ? flame->towerCount : 0}};
}

Json BossState() {
    const UnitCreep* boss = ZorBossManager::GetActiveBoss();
    if (!boss) return nullptr;
    // isZorBoss is used as an element index here, not as a plain flag. The level comes from the
    // manager, since it belongs to the active boss.
    return {{"instanceID", boss->instanceID},
            {"element", std::string(BaseElementName(boss->isZorBoss))},
            {"level", ZorBossManager::GetActiveBossLevel()},
            {"HP", boss->HP},
            {"fullHP", boss->fullHP},
            {"lifeCost", boss->lifeCost},
            {"waypointID", boss->waypointID}};
}

Json EffectCounts() {
    Json out = Json::object();
    // Walks the kinds by number, so Count has to stay last in the enum and the kinds before it
    // must run from 0 without gaps.
    for (int k = 0; k < static_cast<int>(TowerEffectKind::Count); ++k) {
        const auto kind = static_cast<TowerEffectKind>(k);
        if (const int n = ZorTowerEffect::ActiveCount(kind)) out[TowerEffectKindName(kind)] = n;
    }
    return out;
}

}  // namespace Zorvat::Scenario
