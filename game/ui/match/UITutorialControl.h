// The tips tutorial of a first Classic or Express match: fourteen one-off pop-ups opened by match
// events after a delay, one shared close button, and pointers over the buttons a pop-up names.
// The match controller creates it from the resource "UITutorial_Classic" or
// "UITutorial_Express"; it builds its widgets once the interface exists.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/types/GameModeEnum.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"

namespace Zorvat {
class UnitTower;
}

namespace ZORVAT_UI {

class UITutorialPopup;

class UITutorialControl : public engine::Component,
                          public Zorvat::SceneSingleton<UITutorialControl> {
  public:
    UIButton buttonClose;
    engine::Ref<UITutorialPopup> initialManaPopup, buildMenuPopup, upgradeBasicTowerPopup,
        gainInterestPopup, waveInfoPopup, fastForwardPopup, gainFirstManaPopup, gainSecondManaPopup,
        gainFirstElementPopup, gainSecondElementPopup, gainThirdElementPopup, gainAllElementPopup,
        gainLevel2ElementPopup, multiSelectPopup;
    engine::GameObject* thisObj = nullptr;
    static inline std::function<void()> onCloseCallback;
    static inline double setCallbackTime = -1e9;
    bool firstConstructionComplete = true, firstBuildMenu = true, firstBasicTower = true,
         gainFirstLvl2Element = true;
    int zorCount = 0;
    int maxZorLevel = 0;
    int maxZorElement = -1;  // the first element that set a new maximum level

    // Registers the two resources the match controller creates the tutorial from; `on` false
    // takes them away (matches nobody plays through the interface).
    static void RegisterResources(bool on);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void SetOnCloseCallback(std::function<void()> action);
    static void EnableCloseButton();
    static void CallMethod(const std::string& name);
    // The time scale a pop-up stops the game with and gives back: the interface's own path.
    static void SetTimeScale(float scale);
    void OnCloseButton();

    // A pop-up is open: the match's keys and taps wait, Enter, Space or Esc close it.
    static bool IsPopupOpen();
    // Takes this frame's keys while a pop-up is open (or was closed by one of them this frame).
    static bool TakeKeys();

    std::vector<UITutorialPopup*> AllPopups() const;
    // The build buttons of the owned elements' towers, in element order.
    static std::vector<engine::GameObject*> OwnedElementBuildButtons();

    // Where pointer `i` goes for the build button of an element, and the summon button's.
    // Widgets: the pop-up's named widgets; CombineButtons: the selected tower's buttons of the
    // owned elements; PeriodicButton: the build button of the six-element tower.
    enum class Point { None, BuildButtons, SummonButton, Widgets, CombineButtons, PeriodicButton };
    void ShowAfter(engine::Ref<UITutorialPopup> popup, float delay, Point point = Point::None,
                   int element = -1);

  private:
    friend class UITutorialBuild;
    void Build(engine::GameObject* canvas);
    void OnBuildMenu();
    void OnNewTower(Zorvat::UnitTower* tower);
    void OnConstructionComplete(Zorvat::UnitTower* tower);
    void OnNewWave(int wave);
    void OnWaveCleared();
    void OnGainElement(int element);
    void PlacePointers(UITutorialPopup& popup, Point point, int element);
    engine::Routine FirstFrame();
    engine::Routine DelayShow(engine::Ref<UITutorialPopup> popup, float delay, Point point,
                              int element);

    Zorvat::_GameMode mode_ = Zorvat::_GameMode::Classic;
    bool built_ = false;
    uint64_t keysTakenFrame_ = ~uint64_t{0};
    engine::Event<>::Token buildMenuToken_ = 0, clearedToken_ = 0;
    engine::Event<int>::Token waveToken_ = 0, elementToken_ = 0;
    engine::Event<Zorvat::UnitTower*>::Token newTowerToken_ = 0, completeToken_ = 0;
    engine::Event<bool>::Token overToken_ = 0;
};

}  // namespace ZORVAT_UI
