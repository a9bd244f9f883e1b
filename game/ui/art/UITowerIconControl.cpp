#include "game/ui/art/UITowerIconControl.h"

#include "game/types/TowerType.h"
#include "game/ui/art/UIIconArt.h"

namespace ZORVAT_UI {

void UITowerIconControl::Awake() {
    RegisterInstance();
    if (elementIconList.empty())
        for (int e = 0; e <= 6; ++e) elementIconList.push_back(UIIconArt::Element(e));
    if (zorTowerIconList.empty())
        for (int n = 0; n < Assets::TowerDefinitions::kTowerTypeCount; ++n)
            zorTowerIconList.push_back(UIIconArt::Tower(n));
}

void UITowerIconControl::OnDestroy() {
    UnregisterInstance();
}

engine::ui::SpritePtr UITowerIconControl::GetElementIcon(int id) {
    if (!instance || id < 0 || id >= static_cast<int>(instance->elementIconList.size()))
        return nullptr;
    return instance->elementIconList[static_cast<size_t>(id)];
}

engine::ui::SpritePtr UITowerIconControl::GetTowerIcon(int id) {
    if (!instance || id < 0 || id >= static_cast<int>(instance->zorTowerIconList.size()))
        return UIIconArt::Tower(id);
    return instance->zorTowerIconList[static_cast<size_t>(id)];
}

}  // namespace ZORVAT_UI
