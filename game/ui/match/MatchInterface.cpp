#include "game/ui/match/MatchInterface.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/build/IndicatorManager.h"
#include "game/scene/CameraRig.h"
#include "game/scene/TextOverlay.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UITowerIconControl.h"
#include "game/ui/kit/DisplaySettings.h"
#include "game/ui/kit/InterfaceScale.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/kit/ZorLog.h"
#include "game/ui/match/UIAchievement.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UICampaignTutorial.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIHotkeys.h"
#include "game/ui/match/UIInput.h"
#include "game/ui/match/UILoading.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIMatchReport.h"
#include "game/ui/match/UIOverlay.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UIScoreDisplay.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITowerInfo.h"
#include "game/ui/match/UITowerInfoView.h"
#include "game/ui/match/UITutorial.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"

namespace ZORVAT_UI {

void RegisterTutorialResources(bool on) {
    UITutorialControl::RegisterResources(on);
}

engine::GameObject* BuildMatchInterface() {
    engine::GameObject::Create("IndicatorManager")->AddComponent<Zorvat::IndicatorManager>();

    engine::GameObject* canvas = engine::ui::CreateWidget("UICanvas", nullptr);
    auto* c = canvas->AddComponent<engine::ui::Canvas>();
    c->scaler.scaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    c->scaler.referenceResolution = {1280.f, 720.f};

    auto* main = canvas->AddComponent<UIMainControl>();
    // The slots only: each icon is painted when first asked for (a first frame shows few).
    main->zorIconList.resize(7);
    main->creepTypeSpriteList.resize(7);
    main->abilityTypeSpriteList.resize(11);  // 0, None, has no icon
    main->scalerList.push_back(&c->scaler);
    canvas->AddComponent<InterfaceScale>();
    DisplaySettings::Load();  // the colour-blind marks of the settings
    canvas->AddComponent<UIInput>();
    canvas->AddComponent<UIHotkeys>();
    canvas->AddComponent<UITowerIconControl>();

    // Back to front: overlays on the map, then the panels, then messages and the modal menus.
    UIOverlay::Create(canvas);
    UITowerButton::Create(canvas);
    UIHUD::Create(canvas);
    UIZorSummon::Create(canvas);
    UITowerInfo::Create(canvas);
    UIBuildButton::Create(canvas);
    UIScoreDisplay::Create(canvas);
    UIGameMessage::Create(canvas);
    UIWaveInfo::Create(canvas);
    UIWaveDisplay::Create(canvas);
    UIWaveDisplayLegend::Create(canvas);
    UIPauseMenu::Create(canvas);
    UICampaignTutorial::Create(canvas);
    UITutorial::Create(canvas);
    UITowerInfoView::Create(canvas);  // its button joins the help button
    // So does the whole-map button: the camera's home view (Home, C).
    engine::GameObject* view =
        UIStyle::ButtonAt("ViewButton", engine::ui::Find(canvas, "LearnButtons"), {102.f, 5.f},
                          {42.f, 42.f}, "", UIIconArt::Symbol("frame"), "Whole map (Home, C)");
    view->GetComponent<engine::ui::Button>()->onClick = [] {
        if (Zorvat::CameraRig::instance) Zorvat::CameraRig::instance->FrameMap();
    };
    UIGameOverMenu::Create(canvas);
    UIMatchReport::Create(canvas);  // over the game-over and pause menus that open it
    UIAchievement::Create(canvas);
    UILoading::Create(canvas);
    UILog::Create(canvas);
    engine::GameObject::Create("ZorLog")->AddComponent<ZorLog>();
    return canvas;
}

}  // namespace ZORVAT_UI
