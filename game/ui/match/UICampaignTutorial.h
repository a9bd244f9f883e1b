// The guided tutorial of the three campaign levels: pop-ups at the level's moments (the first
// wave, the first mana, the first element) that stop the game while they are open and show each
// time they are asked; campaign 1 is won with the first element.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UICampaignTutorialPopup : public UIPanel {
  public:
    std::string triggerFunction, exitFunction;
    engine::Ref<UICampaignTutorialPopup> nextPopup;
    UIButton buttonClose;
    float cachedTimeScale = 1.f;
    std::vector<engine::Ref<engine::GameObject>> indicatorList;  // the pointers
    std::vector<std::string> pointAt;                            // the widgets they show, by name
    bool pointAtElementTowers = false;  // or the build buttons of the owned elements' towers

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();
    bool IsOpen() const { return open_; }

  private:
    static engine::Routine AfterHide(engine::Ref<UICampaignTutorialPopup> self);
    bool open_ = false;
};

class UICampaignTutorial : public engine::Component,
                           public Zorvat::SceneSingleton<UICampaignTutorial> {
  public:
    engine::GameObject* thisObj = nullptr;
    int campaignID = 0;
    engine::Ref<UICampaignTutorialPopup> startSpawnPopup, waveInfoPopup, summonPopup,
        buildElementPopup, combinePopup, gainManaPopup;

    // Builds it on the canvas when the match is a campaign level.
    static void Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void CallMethod(const std::string& name);
    // The pop-up open now, if any.
    static UICampaignTutorialPopup* OpenPopup();
    // While a pop-up is open it takes this frame's keys; Enter, Space or Esc close it.
    static bool TakeKeys();

  private:
    engine::Routine ShowLater(engine::Ref<UICampaignTutorialPopup> popup, float delay);
    void OnWaveCleared();
    void OnGainElement(int element);
    double loadedAt_ = 0.0;
    uint64_t keysTakenFrame_ = ~uint64_t{0};
    engine::Event<>::Token clearedToken_ = 0;
    engine::Event<int>::Token elementToken_ = 0;
};

}  // namespace ZORVAT_UI
