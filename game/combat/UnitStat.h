// The unit-stat block and its sub-records, with their defaults; no match rule reads them.
#pragma once
#include <string>
#include <vector>

namespace Zorvat {

struct Stun {
    float chance = 0;
    float duration = 0;

    Stun() = default;
    Stun(float c, float dur) : chance(c), duration(dur) {}
    // Looks only at the stored numbers, while IsApplicable takes a random draw whenever duration
    // is above 0, so this check leaves the random sequence where it was.
    bool IsValid() const { return duration > 0 && chance > 0; }
    // Draws once: a uniform number in [0, 1) below chance.
    bool IsApplicable() const;
    Stun Clone() const { return *this; }
};

struct Critical {
    float chance = 0;
    float dmgMultiplier = 0;

    Critical Clone() const { return *this; }
};

struct Slow {
    int effectID = 0;
    float duration = 0;
    float slowMultiplier = 1;

    Slow() = default;
    // Takes the multiplier before the duration, the reverse of the field order; effectID stays 0.
    Slow(float s, float dur) : duration(dur), slowMultiplier(s) {}
    bool IsValid() const { return duration > 0 && slowMultiplier > 0; }
    Slow Clone() const { return *this; }
};

struct Dot {
    int effectID = 0;
    float duration = 0;
    float interval = 0;
    float value = 0;

    Dot() = default;
    Dot(float dur, float i, float val) : duration(dur), interval(i), value(val) {}
    // Uses the unrounded quotient, so part of an interval counts: duration 1, interval 0.4 and
    // value 10 give 2.5 * 10 = 25. The interval must be non-zero for a finite result.
    float GetTotalDamage() const { return duration / interval * value; }
    Dot Clone() const { return *this; }
};

struct UnitStat {
    float damageMin = 5;
    float damageMax = 6;
    float cooldown = 1;
    float clipSize = -1;
    float reloadDuration = 2;
    float range = 10;
    float minRange = 0;
    float aoeRadius = 0;
    float hit = 0;
    float dodge = 0;
    Critical crit;
    Stun stun{0, 0};
    // Goes through the two-argument constructor, so slowMultiplier starts at 0 here, not at the 1
    // of a default Slow; IsValid is false either way because the duration is 0.
    Slow slow{0, 0};
    Dot dot{0, 0, 0};
    std::vector<int> rscGain;
    std::vector<int> cost;
    float buildDuration = 1;
    float unBuildDuration = 1;
    bool useCustomDesp = false;
    std::string desp;

    // Value members only, so a copy is already deep.
    UnitStat Clone() const { return *this; }
};

}  // namespace Zorvat
