// The match services the catalogue's hooks call. Each is wired by the system that owns it;
// until then (and in tests that leave one unset) the fallback noted beside it applies.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
struct AudioClip;
}

namespace Zorvat {
class Unit;
class UnitTower;
}  // namespace Zorvat

namespace Assets::TowerDefinitions {

struct CatalogueQueries {
    // Live creeps within `range` game units of `pos`, in spawn order (the spawn manager's
    // range query). Unset: none.
    static inline std::function<std::vector<Zorvat::Unit*>(const glm::vec3& pos, float range)>
        creepsWithinRange;
    // Plays a tower sound when a clip is given (the audio manager). Unset: silence.
    static inline std::function<void(const engine::AudioClip* clip)> playTowerSound;
    // Sets the tower's hit and ability sounds for its type (the audio manager). Unset: none.
    static inline std::function<void(Zorvat::UnitTower& tower)> getSounds;

    static std::vector<Zorvat::Unit*> CreepsWithinRange(const glm::vec3& pos, float range);
    static void PlayTowerSound(const engine::AudioClip* clip);
    static void GetSounds(Zorvat::UnitTower& tower);

    // Unwires every hook.
    static void Reset();
};

}  // namespace Assets::TowerDefinitions
