/*
 * Shows the selected tower's figures, either live or as a preview of what an upgrade would change.
 * Show binds a tower and fills the panel, then a single routine keeps calling Refresh while the
 * tower exists. The preview methods leave the bound tower in place and clear updateValue, so the
 * routine goes on positioning the panel but no longer overwrites the numbers. UpdateDisplay sets
 * the flag again and restores the live view.
 */
#include "game/ui/match/UITowerInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/build/IndicatorManager.h"
#include "game/catalogue/TowerTexts.h"
#include "game/catalogue/TowerUtility.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/towers/UnitTower.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UITowerIconControl.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {

using Assets::TowerDefinitions::_TowerType;
using Zorvat::UnitTower;

namespace {
// Below the HUD and the summon row.
constexpr float kTop = 210.f;

// Gives 0 when the catalogue has no entry for the type.
int TowerNumber(_TowerType type) {
    auto e = Assets::TowerDefinitions::TowerUtility::GetTowerByType(type);
    return e ? e->Number() : 0;
}
// The well buff takes its share off the cooldown: 2 seconds with a multiplier of 0.25 shows 1.5.
float CooldownShown(UnitTower& t) {
    const float cd = t.GetCooldown();
    return t.wellBuff > 0 ? cd - cd * t.wellBuffMultiplier : cd;
}
}  // namespace

// Rounds halves away from zero, so 2.5 becomes "3".
std::string UITowerInfo::F0(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

std::string UITowerInfo::F1(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
    return b;
}

// Two decimals at most, without trailing zeros: 1.50 becomes "1.5" and 2.00 becomes "2".
std::string UITowerInfo::F2(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above, so 10.00 ends as "10" and not "1". A tiny negative such as
    // -0.001 comes down to "-0", which is returned as "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Returns the opening tag only; the caller must append the closing one. A type outside 1 to 6 gets
// white.
std::string UITowerInfo::GetTowerColor(int damageType) {
    switch (damageType) {
        case 1:
            return "<color=#3291ffff>";
        case 2:
            return "<color=#ff2c2cff>";
        case 3:
            return "<color=#1ec326ff>";
        case 4:
            return "<color=#dd5400ff>";
        case 5:
            return "<color=#ffee90ff>";
        case 6:
            return "<color=#d852ffff>";
        default:
            return "<color=#ffffffff>";
    }
}

void UITowerInfo::Awake() {
    RegisterInstance();
    SetupPanel();
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;  // the info never takes input
}

void UITowerInfo::OnDestroy() {
    UnregisterInstance();
}

void UITowerInfo::Start() {
    // Show may have bound a tower before Start runs, and the panel must then stay visible.
    if (!currentTower) thisObj->SetActive(false);
}

void UITowerInfo::Show(UnitTower* tower) {
    if (!instance || !tower) return;
    instance->currentTower = engine::Ref<UnitTower>(tower);
    instance->canvasGroup->alpha = 1.f;
    instance->thisObj->SetActive(true);
    // Must be reset before UpdateDisplay, which starts a new routine only while this flag is down.
    // Left up, the panel would stop following the tower.
    instance->refreshing_ = false;  // activation ended the old routine
    UpdateDisplay();
}

void UITowerInfo::Hide() {
    if (!instance) return;
    instance->currentTower = engine::Ref<UnitTower>();
    instance->thisObj->SetActive(false);
    instance->refreshing_ = false;
}

void UITowerInfo::UpdateDisplay() {
    if (instance) instance->_UpdateDisplay();
}

// Periodic towers show one fixed icon in the first slot. Others get one icon per element in their
// list, and slots beyond it are switched off, so icons of the previous tower do not linger.
void UITowerInfo::SetElementIcons(const UnitTower& t) {
    for (size_t i = 0; i < zorSpriteList.size(); ++i) {
        engine::ui::SpritePtr icon;
        if (t.type == _TowerType::Periodic)
            icon = i == 0 ? UITowerIconControl::GetElementIcon(6) : nullptr;
        else if (i < t.zorList.size())
            icon = UITowerIconControl::GetElementIcon(t.zorList[i] - 1);
        zorSpriteList[i]->sprite = icon;
        zorSpriteList[i]->gameObject()->SetActive(static_cast<bool>(icon));
    }
}

// The up flag means better, not larger: it picks both the symbol and green or red.
void UITowerInfo::SetArrow(engine::ui::Image* img, bool on, bool up) {
    img->gameObject()->SetActive(on);
    img->sprite = UIIconArt::Symbol(up ? "upgrade" : "downgrade");
    img->color = up ? engine::Color{90, 230, 110} : engine::Color{240, 80, 80};
}

// A preview compares numbers in its own words; the live buff arrows would mislead beside them.
void UITowerInfo::HideArrows() {
    for (engine::ui::Image* a : {imgBuffDmg, imgBuffSpd, imgBuffAOE})
        a->gameObject()->SetActive(false);
}

// Fills the panel from the bound tower and ends any preview by raising updateValue. Without a
// tower it changes nothing.
void UITowerInfo::_UpdateDisplay() {
    UnitTower* t = currentTower.Get();
    if (!t) return;
    updateValue = true;
    TowerIcon->sprite = UITowerIconControl::GetTowerIcon(TowerNumber(t->type));
    lbName->text = GetTowerColor(t->damageType) + t->unitName + "</color>";
    lbLvl->text = "";
    // The basic towers have no level text; their tip describes them.
    lbDesp->text = t->description.empty()
                       ? Assets::TowerDefinitions::TowerTip(static_cast<int>(t->type))
                       : t->description;
    const bool dmgIcon = t->damageType != 0 && t->type != _TowerType::Periodic;
    DamageTypeArea->SetActive(dmgIcon);
    if (dmgIcon) DamageType->sprite = UITowerIconControl::GetElementIcon(t->damageType - 1);
    lbBuildTime->text = F1(t->GetBuildDuration()) + "s";
    lbBuildCost->text = std::to_string(t->GetValue().front());
    float dmg = t->GetDamage();
    // The bonus is a share of the base damage: GetDamage 120, base 100 and multiplier 0.25 give
    // 145.
    if (t->blacksmithBuff > 0) dmg += t->damage * t->blacksmithBuffMultiplier;
    lbStatsDmg->text = F0(dmg);
    lbStatsCD->text = F2(CooldownShown(*t)) + "s";
    // The same display factor is used for range and area wherever they are shown, so live values
    // and previews can be compared; a range of 10 reads 645.
    lbStatsRange->text = F0(t->GetRange() * 64.5f);
    lbStatsAOE->text = F0(t->GetAOERadius() * 64.5f);
    statsAOEObj->SetActive(t->GetAOERadius() > 0);
    SetArrow(imgBuffDmg, t->blacksmithBuff > 0, true);
    SetArrow(imgBuffSpd, t->wellBuff > 0, true);
    SetArrow(imgBuffAOE, false, false);
    SetElementIcons(*t);
    ShowRecord(t);
    // This method runs again on each UpdateDisplay, so the flag keeps a second routine from
    // starting beside the first.
    if (!refreshing_) {
        refreshing_ = true;
        StartRoutine(RefreshRoutine());
    }
}

// Ends by itself once the tower reference is empty, and lowers the flag so a later display can
// start it again.
engine::Routine UITowerInfo::RefreshRoutine() {
    while (currentTower) {
        Refresh();
        co_await UIMainControl::WaitForRealSeconds(0.1f);
    }
    refreshing_ = false;
}

void UITowerInfo::ShowRecord(const UnitTower* t) {
    // A preview of a tower not yet built has done nothing: no record to show.
    const bool real = t && !t->IsSampleTower();
    lbKills->gameObject()->SetActive(real);
    lbShots->gameObject()->SetActive(real);
    lbDealt->gameObject()->SetActive(real);
    // The captions are found by object name, so these strings must match the names given when the
    // panel is built.
    engine::ui::Find(panelT->gameObject(), "KillsTextCaption")->SetActive(real);
    engine::ui::Find(panelT->gameObject(), "ShotsTextCaption")->SetActive(real);
    if (!real) return;
    // The share is a fraction: 0.25 is printed as "25% of all".
    const Zorvat::TowerInPlay p = Zorvat::MatchReportRecorder::ForTower(*t);
    lbKills->text = std::to_string(p.kills);
    lbShots->text = std::to_string(p.shots);
    // Damage per second over the newest wave, then over the tower's life.
    lbDealt->text = "Dealt " + F0(static_cast<float>(p.damage)) + " (" +
                    F0(static_cast<float>(p.share * 100.0)) + "% of all), DPS " +
                    F0(static_cast<float>(p.dpsLastWave)) + " / " +
                    F0(static_cast<float>(p.dpsLife));
}

void UITowerInfo::Refresh() {
    UnitTower* t = currentTower.Get();
    if (!t) return;
    // The panel stands on the side of the screen away from the tower.
    const engine::Renderer& r = engine::Renderer::current();
    bool right = false;
    // Without a camera the tower counts as being on the left, so the panel goes to the right side.
    if (engine::Camera::main)
        right =
            engine::Camera::main->WorldToScreen(t->transform()->position()).x > r.width() * 0.5f;
    // The pivot is centred in x, so 190 is the distance from the screen edge to the panel's
    // middle. The screen width is scaled to canvas units first: 1920 pixels at a factor of 0.5 put
    // the middle at 960 - 190 = 770.
    panelT->anchorMin = panelT->anchorMax = glm::vec2(0.f);
    panelT->pivot = {0.5f, 0.f};
    panelT->anchoredPosition =
        right ? glm::vec2(190.f, kTop)
              : glm::vec2(UIMainControl::GetScaleFactor() * static_cast<float>(r.width()) - 190.f,
                          kTop);
    // Positioning above applies to previews too; from here on only the numbers of a real tower in
    // the live view are rewritten.
    if (!updateValue || t->IsSampleTower()) return;
    ShowRecord(t);
    const float cd = t->GetCooldown();
    lbStatsCD->text = F2(CooldownShown(*t)) + "s";
    // A shorter cooldown is an improvement, so a value below the base points the arrow up.
    SetArrow(imgBuffSpd, cd != t->cooldown, cd < t->cooldown);
    Assets::TowerDefinitions::Attack attack;
    attack.SourceTower = t;
    attack.SourceUnit = t;
    // DamageMethod is optional. When set it computes the damage from an attack, which here names
    // this tower as its source; otherwise the plain damage is used.
    float d = t->DamageMethod ? t->DamageMethod(t->GetDamage(), attack) : t->GetDamage();
    if (t->blacksmithBuff > 0) d += d * t->blacksmithBuffMultiplier;
    lbStatsDmg->text = F0(d);
    SetArrow(imgBuffDmg, d != t->damage, d > t->damage);
    if (t->type == _TowerType::Tidal) {
        // The reduction is taken off after scaling, so it is in display units: a radius of 4 gives
        // 258, and a reduction of 30 leaves 228.
        lbStatsAOE->text = F0(t->GetAOERadius() * 64.5f - t->tidalAOEReduction);
        SetArrow(imgBuffAOE, t->tidalAOEReduction > 0, false);
    }
}

// Compares the bound tower with p without binding p, so UpdateDisplay can bring the live view
// back. A null p leaves the panel unchanged.
void UITowerInfo::ShowUpgrade(UnitTower* p) {
    if (!instance || !p) return;
    UITowerInfo& m = *instance;
    UnitTower* cur = m.currentTower.Get();
    // Cleared first, or the next Refresh would write live numbers over the comparison.
    m.updateValue = false;
    Zorvat::IndicatorManager::PreviewRangeIndicator(p);
    m.TowerIcon->sprite = UITowerIconControl::GetTowerIcon(TowerNumber(p->type));
    m.lbName->text = GetTowerColor(p->damageType) + p->unitName + "</color>";
    const bool dmgIcon = p->damageType != 0 && p->type != _TowerType::Periodic;
    m.DamageTypeArea->SetActive(dmgIcon);
    if (dmgIcon) m.DamageType->sprite = UITowerIconControl::GetElementIcon(p->damageType - 1);
    // Each row reads "before -> after" when the preview changes it, the new value in green.
    auto cmp = [&](const std::string& theirs, const std::string& mine) {
        // Compares the formatted texts, so a difference lost in rounding is not announced: 99.8
        // and 100.2 both read "100". Without a bound tower just the new value is shown.
        if (!cur || mine == theirs) return m.colorW + mine + m.colorEnd;
        return theirs + " -> " + m.colorG + mine + m.colorEnd;
    };
    m.lbBuildCost->text = cmp(cur ? std::to_string(cur->GetValue().front()) : "",
                              std::to_string(p->GetValue().front()));
    m.lbStatsDmg->text = cmp(cur ? F0(cur->GetDamage()) : "", F0(p->GetDamage()));
    m.lbStatsCD->text = cmp(cur ? F2(cur->GetCooldown()) : "", F2(p->GetCooldown())) + "s";
    m.lbStatsRange->text = cmp(cur ? F0(cur->GetRange() * 64.5f) : "", F0(p->GetRange() * 64.5f));
    m.lbStatsAOE->text =
        cmp(cur ? F0(cur->GetAOERadius() * 64.5f) : "", F0(p->GetAOERadius() * 64.5f));
    m.HideArrows();
    // The row stays when either tower has an area, so losing it can be seen as a value going to 0.
    m.statsAOEObj->SetActive(p->GetAOERadius() > 0 || (cur && cur->GetAOERadius() > 0));
    m.lbDesp->text = m.colorG + p->description + m.colorEnd;
    m.SetElementIcons(*p);
}

void UITowerInfo::ShowLocked(UnitTower* t, const std::string& missing) {
    if (!instance || !t) return;
    // Show rewrites the description, so the red line must be added afterwards. Refresh does not
    // touch the description, so the line stays until the next full display.
    Show(t);
    instance->lbDesp->text = "<color=#ff5a5aff>" + missing + "</color>\n" + instance->lbDesp->text;
}

// Previews giving element e to a tower that stays the same type. Cooldown, range and area keep the
// text they had, as only name, icons, cost, damage and description are written.
void UITowerInfo::ShowCompositeUpgrade(UnitTower* s, int e) {
    if (!instance || !s) return;
    UITowerInfo& m = *instance;
    UnitTower* cur = m.currentTower.Get();
    m.updateValue = false;
    if (cur) m.TowerIcon->sprite = UITowerIconControl::GetTowerIcon(TowerNumber(cur->type));
    m.lbName->text = GetTowerColor(e) + s->unitName + "</color>";
    m.DamageTypeArea->SetActive(true);
    m.DamageType->sprite = UITowerIconControl::GetElementIcon(e - 1);
    m.lbBuildCost->text = "<color=#ffffffff>125</color>";
    // The element multiplies the damage by three: shown as the damage before and after.
    const float before = cur ? cur->GetDamage() : 0.f, after = s->GetDamage() * 3.f;
    const std::string tag = after > before ? m.colorG : after < before ? "<color=#ff0f0fff>" : "";
    // The tag is empty only for equal values, and those take the plain branch, so no closing tag
    // is left without an opening one.
    m.lbStatsDmg->text =
        after == before ? F0(after) : F0(before) + " -> " + tag + F0(after) + m.colorEnd;
    m.HideArrows();
    // A basic tower has no level text: its tip tells what the element upgrade is for.
    m.lbDesp->text =
        m.colorG +
        (s->description.empty() ? Assets::TowerDefinitions::TowerTip(static_cast<int>(s->type))
                                : s->description) +
        m.colorEnd;
}

}  // namespace ZORVAT_UI
