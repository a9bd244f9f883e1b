// Non-owning handle to a scene object or one of its components: an id plus a generation, so it
// reads as null once the object is destroyed, never as a dangling pointer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// Slot table of live objects. A destroyed object's slot gets a new generation.
class ObjectRegistry {
  public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
        bool operator==(const Handle&) const = default;
    };
    static Handle Add(GameObject* obj);
    static void Remove(Handle h);
    // Same slot, next generation: every handle taken before reads null from now on.
    static Handle Renew(Handle h);
    static GameObject* Resolve(Handle h) {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.obj : nullptr;
    }
    static size_t LiveCount();
    // Goes up whenever a handle stops naming its object (removed or renewed).
    static uint64_t Changes() { return changes_; }

  private:
    struct Slot {
        GameObject* obj = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline size_t live_ = 0;
    static inline uint64_t changes_ = 0;
};

bool IsObjectAlive(const GameObject* obj, ObjectRegistry::Handle h);

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in GameObject.h, which knows how to find the owner's handle

    T* Get() const {
        if (!ptr_ || !ObjectRegistry::Resolve(handle_)) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectRegistry::Handle handle() const { return handle_; }

  private:
    T* ptr_ = nullptr;
    ObjectRegistry::Handle handle_;
};

}  // namespace engine
