/*
 * Hands out element and tower icons from lists held by the scene's instance, filling a slot on its
 * first request and returning the same sprite afterwards. Awake must have sized the lists before
 * the static getters can store anything.
 */
#include "game/ui/art/UITowerIconControl.h"

#include "game/types/TowerType.h"
#include "game/ui/art/UIIconArt.h"

namespace ZORVAT_UI {

void UITowerIconControl::Awake() {
    RegisterInstance();
    // The slots only: a match's first frame shows few of the icons.
    elementIconList.resize(7);
    zorTowerIconList.resize(Assets::TowerDefinitions::kTowerTypeCount);
}

void UITowerIconControl::OnDestroy() {
    UnregisterInstance();
}

engine::ui::SpritePtr UITowerIconControl::GetElementIcon(int id) {
    if (!instance || id < 0 || id >= static_cast<int>(instance->elementIconList.size()))
        return nullptr;
    engine::ui::SpritePtr& icon = instance->elementIconList[static_cast<size_t>(id)];
    if (!icon) icon = UIIconArt::Element(id);
    return icon;
}

engine::ui::SpritePtr UITowerIconControl::GetTowerIcon(int id) {
    // With no instance or no slot for the id, the request goes straight to UIIconArt and nothing
    // is stored here, whereas GetElementIcon returns null.
    if (!instance || id < 0 || id >= static_cast<int>(instance->zorTowerIconList.size()))
        return UIIconArt::Tower(id);
    engine::ui::SpritePtr& icon = instance->zorTowerIconList[static_cast<size_t>(id)];
    if (!icon) icon = UIIconArt::Tower(id);
    return icon;
}

}  // namespace ZORVAT_UI
