/*
 * Keeps the gold balance and the ledger of its movements behind static calls that act on the
 * registered instance. Init or OnDestroy changes that registration, and without an instance reads
 * yield zero or null and writes do nothing. Spending and gaining both pass through Change, which
 * clamps the balance, books the real movement and then notifies subscribers, while SetResourceVal
 * writes the balance directly and raises no event.
 */
#include "game/core/ResourceManager.h"

#include <algorithm>

#include "game/core/ZorMode.h"

namespace Tessik {

void ResourceManager::Awake() {
    // Only gold remains, whatever the scene holds.
    if (rscList.empty()) rscList.push_back(Rsc{{0, "Gold", "gold"}, 0});
    // Shrinking keeps the first entry, so a value the scene gave it survives.
    rscList.resize(1);
}

void ResourceManager::OnDestroy() {
    UnregisterInstance();
}

void ResourceManager::Init(ResourceManager* ledger) {
    if (ledger) {
        ledger->RegisterInstance();
    } else {
        instance = nullptr;
    }
}

std::vector<Rsc>* ResourceManager::GetResourceList() {
    return instance ? &instance->rscList : nullptr;
}

int ResourceManager::GetResourceValue(int) {
    return instance && !instance->rscList.empty() ? instance->rscList[0].value : 0;
}

void ResourceManager::SetResourceVal(const std::vector<int>& val) {
    if (!instance) return;
    // The ledger takes the difference before the loop overwrites the old balance: going from 250
    // to 600 adds 350 to set.
    if (!val.empty() && !instance->rscList.empty())
        instance->ledger.set += std::max(0, val[0]) - instance->rscList[0].value;
    for (size_t i = 0; i < instance->rscList.size() && i < val.size(); ++i)
        instance->rscList[i].value = std::max(0, val[i]);
}

int ResourceManager::HasSufficientResource(const std::vector<int>& rscL) {
    if (Zorvat::ZorMode::InDevMode()) return -1;
    if (rscL.empty()) return -1;
    return GetResourceValue(0) >= rscL[0] ? -1 : 0;
}

void ResourceManager::SpendResource(const std::vector<int>& rscL) {
    Change(rscL, -1, GoldSource::Other);
}
void ResourceManager::GainResource(const std::vector<int>& rscL, GoldSource source) {
    Change(rscL, 1, source);
}

GoldLedger ResourceManager::Ledger() {
    return instance ? instance->ledger : GoldLedger{};
}

void ResourceManager::Change(const std::vector<int>& rscL, int sign, GoldSource source) {
    if (Zorvat::ZorMode::InDevMode() || rscL.empty() || !instance) return;
    Rsc& gold = instance->rscList[0];
    // The sum is formed in double because int arithmetic could overflow before the floor at 0 is
    // applied.
    const double next = static_cast<double>(rscL[0]) * sign + gold.value;
    const int before = gold.value;
    gold.value = static_cast<int>(std::max(0.0, next));
    // Booking uses the clamped movement: with 30 gold, spending 50 leaves 0 and adds 30 to spent,
    // not 50.
    const int moved = gold.value - before;
    GoldLedger& l = instance->ledger;
    if (moved < 0) {
        l.spent -= moved;
    } else {
        switch (source) {
            case GoldSource::Bounty:
                l.bounty += moved;
                break;
            case GoldSource::WaveBonus:
                l.waveBonus += moved;
                break;
            case GoldSource::Interest:
                l.interest += moved;
                break;
            case GoldSource::Sale:
                l.sales += moved;
                break;
            case GoldSource::Other:
                l.other += moved;
                break;
        }
    }
    // Raised last, so handlers see the new balance and ledger; they receive the requested list
    // without its sign.
    if (onRscChangedE.HasSubscribers()) onRscChangedE.Raise(rscL);
}

}  // namespace Tessik
