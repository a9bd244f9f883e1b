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

// Where gold came from, for the match report's split.
enum class GoldSource { Other, Bounty, WaveBonus, Interest, Sale };

// The gold the match moved, by source: what was really added or taken (after the floor at 0).
// `set` is what setting the gold outright changed: the mode's starting gold, a resume, a cheat.
struct GoldLedger {
    int set = 0, bounty = 0, waveBonus = 0, interest = 0, sales = 0, other = 0;
    int spent = 0;
};

class ResourceManager : public engine::Component, public Zorvat::SceneSingleton<ResourceManager> {
  public:
    using RscChangedHandler = engine::Event<std::vector<int>>::Handler;
    static inline engine::Event<std::vector<int>> onRscChangedE;

    std::vector<Rsc> rscList{Rsc{{0, "Gold", "gold"}, 0}};
    GoldLedger ledger;

    void Awake() override;
    void OnDestroy() override;

    static void Init(ResourceManager* ledger);
    static std::vector<Rsc>* GetResourceList();
    static int GetResourceValue(int index = 0);
    static void SetResourceVal(const std::vector<int>& val);
    // -1 when the gold covers rscL[0] (always in development mode), else 0.
    static int HasSufficientResource(const std::vector<int>& rscL);
    static void SpendResource(const std::vector<int>& rscL);
    static void GainResource(const std::vector<int>& rscL, GoldSource source = GoldSource::Other);
    // The match's gold by source; zeros without a ledger.
    static GoldLedger Ledger();

  private:
    static void Change(const std::vector<int>& rscL, int sign, GoldSource source);
};

}  // namespace Tessik
