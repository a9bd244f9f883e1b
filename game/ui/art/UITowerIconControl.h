// The icon store of the tower panels: element icons and tower icons by catalogue Number, each
// painted the first time it is asked for.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiSprite.h"
#include "game/types/SceneSingleton.h"

namespace ZORVAT_UI {

class UITowerIconControl : public engine::Component,
                           public Zorvat::SceneSingleton<UITowerIconControl> {
  public:
    std::vector<engine::ui::SpritePtr> elementIconList;
    std::vector<engine::ui::SpritePtr> zorTowerIconList;

    void Awake() override;
    void OnDestroy() override;
    static engine::ui::SpritePtr GetElementIcon(int id);
    static engine::ui::SpritePtr GetTowerIcon(int id);
};

}  // namespace ZORVAT_UI
