// The player's gold for one match. Amounts are resource lists: entry 0 is gold, the rest has
// no effect. Development mode makes gold unlimited.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"

namespace Tessik {

struct TessikItem {
    int ID = 0;
    std::string name;
    std::string icon;
};

struct Rsc : TessikItem {
    int value = 0;
};

class ResourceManager : public engine::Component, public Zorvat::SceneSingleton<ResourceManager> {
  public:
    using RscChangedHandler = engine::Event<std::vector<int>>::Handler;
    static inline engine::Event<std::vector<int>> onRscChangedE;

    std::vector<Rsc> rscList{Rsc{{0, "Gold", "gold"}, 0}};

    void Awake() override;
    void OnDestroy() override;

    static void Init(ResourceManager* ledger);
    static std::vector<Rsc>* GetResourceList();
    static int GetResourceValue(int index = 0);
    static void SetResourceVal(const std::vector<int>& val);
    // -1 when the gold covers rscL[0] (always in development mode), else 0.
    static int HasSufficientResource(const std::vector<int>& rscL);
    static void SpendResource(const std::vector<int>& rscL);
    static void GainResource(const std::vector<int>& rscL);

  private:
    static void Change(const std::vector<int>& rscL, int sign);
};

}  // namespace Tessik
