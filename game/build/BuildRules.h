// Which build buttons the player may use: the one rule the build panel, the build command and
// the bot all read, so a button the panel offers is a build the command takes.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Zorvat {

class UnitTower;

class BuildRules {
  public:
    static constexpr const char* kPeriodicNotAllowed =
        "the periodic tower is not allowed in this match";
    static constexpr const char* kPeriodicNeedsAll = "the periodic tower needs all six elements";
    static constexpr const char* kElementNotAllowed =
        "element towers are not allowed in this match";
    static constexpr const char* kElementNotOwned = "the tower's element is not owned yet";
    static constexpr const char* kUnknownID = "unknown build id";
    static constexpr const char* kUnavailable = "the tower is not available in this match";

    // Whether the match offers the button at all: a campaign level may leave out the element
    // towers, or the periodic tower (an element tower itself).
    static bool Offered(const UnitTower& tpl);
    // "" when the button can be tapped now, else why not: the mode must offer it and the
    // player must own every element of the tower (the periodic tower: all six).
    static std::string Refusal(const UnitTower& tpl);
    static bool Usable(const UnitTower& tpl) { return Refusal(tpl).empty(); }

    // The same for the button of build id `id` (its place in the build list): an id no button
    // has, or one the level takes out of its list, is refused first.
    static const UnitTower* Template(int id);
    static bool Offered(int id);
    static std::string Refusal(int id);
    static bool Usable(int id) { return Refusal(id).empty(); }

    static constexpr const char* kOffPlatform = "a build point is not on a build platform";
    static constexpr const char* kTileTaken = "a build point's tile is taken";
    static constexpr const char* kTileTwice = "the same tile is given twice";
    static constexpr const char* kTooManyPoints = "more build points than a player can select";
    // The build points of a build command, each snapped to its tile as a tap there snaps it:
    // "" when every one is a free tile of a build platform, no tile comes twice and there are
    // no more than a player can select at once; else why not (and nothing may be built).
    static std::string SnapBuildPoints(std::vector<glm::vec3>& points);
};

}  // namespace Zorvat
