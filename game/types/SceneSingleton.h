// The one base of the scene singletons: a component that is the only one of its kind registers
// itself as `T::instance` when it wakes and clears it when it is destroyed. A match's singleton
// is also entered in MatchStatics at start-up, so the reset between matches clears its
// `instance` without a list to keep; one that lasts the whole run (kept over scene changes) is
// not.
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "game/types/MatchStatics.h"

namespace Zorvat {

enum class SingletonLife { Match, Run };

template <typename T, SingletonLife Life = SingletonLife::Match>
class SceneSingleton {
  public:
    static inline T* instance = nullptr;

  protected:
    void RegisterInstance() {
        (void)registered_;
        instance = static_cast<T*>(this);
    }
    // Only the registered object clears it: a second one going away leaves the first.
    void UnregisterInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

  private:
    static bool Register() {
        if (Life == SingletonLife::Run) return false;
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        const std::string readable = status == 0 && name ? name : typeid(T).name();
        std::free(name);
        MatchStatics::Add({MatchStatic::Kind::Singleton,
                           readable + "::instance",
                           [] { instance = nullptr; },
                           [] { return instance == nullptr; },
                           {}});
        return true;
    }
    // Initialised at start-up in every program that can wake a T.
    static inline const bool registered_ = Register();
};

}  // namespace Zorvat
