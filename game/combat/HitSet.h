// The creeps a long-lived shot (ice, roots) has already hit, by the key of their handles: looked
// up for every creep in its reach on every tick, so an open-addressing table of keys instead of
// a node per key. A key is never 0 (a live handle's generation is at least 1).
#pragma once
#include <cstdint>
#include <vector>

namespace Zorvat {

class HitSet {
  public:
    // False when the key was already there.
    bool Insert(uint64_t key) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
            if (slots_[i] == key) return false;
            if (slots_[i] == 0) {
                slots_[i] = key;
                ++size_;
                return true;
            }
        }
    }
    void Clear() {
        slots_.assign(slots_.size(), 0);
        size_ = 0;
    }
    size_t size() const { return size_; }

  private:
    static size_t Home(uint64_t key, size_t mask) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void Grow() {
        std::vector<uint64_t> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
        size_ = 0;
        for (uint64_t k : old)
            if (k != 0) Insert(k);
    }

    std::vector<uint64_t> slots_;
    size_t size_ = 0;
};

}  // namespace Zorvat
