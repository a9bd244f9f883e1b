/*
 * Hands out slots for live objects and retires handles by raising the slot's generation, which
 * Resolve compares with the handle's own. The slot freed last is reused first.
 */
#include "engine/core/Ref.h"

namespace engine {

ObjectRegistry::Handle ObjectRegistry::Add(GameObject* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].obj = obj;
    ++live_;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Remove(Handle h) {
    // A second Remove of the same handle fails here, so a slot enters free_ just once per use.
    if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
    slots_[h.index].obj = nullptr;
    ++slots_[h.index].generation;
    // The generation wraps from 4294967295 to 0, which Resolve treats as null, so 0 is skipped.
    if (slots_[h.index].generation == 0) slots_[h.index].generation = 1;
    free_.push_back(h.index);
    --live_;
    ++changes_;
}

ObjectRegistry::Handle ObjectRegistry::Renew(Handle h) {
    if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return h;
    Slot& s = slots_[h.index];
    if (++s.generation == 0) s.generation = 1;
    ++changes_;
    return {h.index, s.generation};
}

size_t ObjectRegistry::LiveCount() {
    return live_;
}

}  // namespace engine
