// The registry of what a match leaves in static state. Each folder of game/ registers, once, in
// its own <Folder>Reset.cpp: its static events (emptied), the rest of its statics (a reset
// function) and, through SceneSingleton, every scene singleton's `instance` (cleared). Nothing
// keeps a list of the folders: ResetMatchStatics walks what registered.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Zorvat {

struct MatchStatic {
    enum class Kind { Event, Singleton, Values };
    Kind kind = Kind::Values;
    std::string name;                 // "SpawnManager::onNewWaveE", "waves", a class name
    std::function<void()> reset;      // back to how a fresh process starts
    std::function<bool()> isClear;    // events: no subscribers; singletons: no instance
    std::function<void(int*)> count;  // events only: a handler that counts into the int
};

class MatchStatics {
  public:
    // Everything registered, in the order it registered.
    static const std::vector<MatchStatic>& All();
    // Runs every reset: singletons and events first, then the folders' values.
    static void ResetAll();

    static void Add(MatchStatic entry);

    // The registration of one folder: `Folder("waves").Events(a, b).Values([] {...})`.
    class Folder {
      public:
        explicit Folder(std::string name) : name_(std::move(name)) {}
        // Each event by its name as written, e.g. "SpawnManager::onNewWaveE".
        template <typename E>
        Folder& Event(std::string name, E& event) {
            Add({MatchStatic::Kind::Event, std::move(name), [&event] { event.Clear(); },
                 [&event] { return !event.HasSubscribers(); },
                 [&event](int* fired) { event.Subscribe([fired](auto&&...) { ++*fired; }); }});
            return *this;
        }
        // The folder's other statics: counters, lists, settings.
        Folder& Values(std::function<void()> reset) {
            Add({MatchStatic::Kind::Values, name_, std::move(reset), {}, {}});
            return *this;
        }
        // For a static initialiser: `const bool registered = Folder(...)...;`
        operator bool() const { return true; }

      private:
        std::string name_;
    };

  private:
    static std::vector<MatchStatic>& Entries();
};

}  // namespace Zorvat
