// The element side of the scenario runner: the summon step's line, and what a snapshot shows of
// the creeps' debuffs, the active boss and the effects in play.
#pragma once
#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat {
class UnitCreep;
}

namespace Zorvat::Scenario {

// The summon request's answer as the step reports it: the game's message ("" when the summon
// went ahead), whether a free start pick was spent, mana and picks after it, the element's
// level and the walking boss's instance id (or null).
Json SummonLine(const Json& answer, int element);
// The camera step: focus, zoom and turn (clamped to the map's bounds); the line holds what the
// camera took.
Json PointCamera(const Step& step);
// Every debuff of a creep with its timers (level 1 and level 2) and stacks.
Json CreepDebuffs(const UnitCreep& c);
// The boss on the map (element, level, HP, instance id), or null.
Json BossState();
// Effects in play, by kind; kinds with none are left out.
Json EffectCounts();

}  // namespace Zorvat::Scenario
