// The match's commands on Grove: each answers whether it was taken and why not, and a refused
// command changes nothing (no gold spent, no tower half-made).
#include <gtest/gtest.h>

#include "engine/command/CommandQueue.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/map/MapData.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace {
using nlohmann::json;
using Zorvat::MatchCommands;

// Plays a match through its commands and checks the JSON answers against the gold, the towers and
// the time scale. SetUp starts a session, installs the command handler and picks two build tiles.
// Do() applies a command at once, so its effect can be read as soon as the answer is back, while
// construction needs game time to be advanced before a tower can be used further. The match lives
// in statics, so TearDown has to reset them or the next test would start from this one's state.
struct Commands : ::testing::Test {
    std::pair<float, float> tile, tile2;
    void SetUp() override {
        Zorvat::MatchChoice c;
        c.difficulty = 1;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c));
        MatchCommands::Install();
        // The map is loaded a second time just to read its tile centres. The choice above names no
        // map, so its default has to be this one, or the tiles would not lie on the match's
        // platforms.
        auto map = Zorvat::MapData::Load("grove", nullptr);
        ASSERT_TRUE(map);
        const auto tiles = map->AllTileCenters();
        tile = {tiles[3].x, tiles[3].z};
        tile2 = {tiles[4].x, tiles[4].z};
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        // The handler is static and would otherwise stay installed after the match is gone.
        engine::CommandQueue::handler = nullptr;
    }
    static json Do(engine::Command c) {
        // The command carries no frame of its own here; the current one is passed beside it.
        return engine::CommandQueue::ApplyNow(std::move(c),
                                              static_cast<int64_t>(engine::Time::frameCount));
    }
    static int Gold() { return Tessik::ResourceManager::GetResourceValue(0); }
    static Zorvat::UnitTower* Tower(int id) {
        for (auto* t : Tessik::BuildManager::GetAllTowerList())
            if (t->instanceID == id) return t;
        // Callers that dereference the result rely on the tower still being listed, so a lost id
        // shows up as a null pointer.
        return nullptr;
    }
    // Builds an Arrow on `at` and waits for its construction.
    int BuiltArrow(std::pair<float, float> at) {
        const json a = Do(MatchCommands::Build(0, {at}));
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(a["ok"]) << a;
        engine::Engine::AdvanceGameSeconds(10);
        // The newest tower is the last in the list.
        return Tessik::BuildManager::GetAllTowerList().back()->instanceID;
    }
};

// One command that must be refused: `what` labels the case in a failure, and `reason` must equal
// the answer's text in full.
struct Refusal {
    const char* what;
    engine::Command command;
    const char* reason;
};
}  // namespace

TEST_F(Commands, RefusalsChangeNothing) {
    // A real, finished tower lets the upgrade and combine cases get past the id lookup and reach
    // the rules behind it.
    const int tower = BuiltArrow(tile);
    // Read after the build, which has already cost gold.
    const int gold = Gold();
    const size_t towers = Tessik::BuildManager::GetAllTowerList().size();
    const Refusal cases[] = {
        {"unknown build id", MatchCommands::Build(99, {tile2}), "unknown build id"},
        {"element not owned", MatchCommands::Build(2, {tile2}),
         "the tower's element is not owned yet"},
        {"periodic without six", MatchCommands::Build(8, {tile2}),
         "the periodic tower needs all six elements"},
        {"bad point", {0, "build", {{"id", 0}, {"points", {{1}}}}}, "a build point is [x, z]"},
        {"no such tower", MatchCommands::Upgrade(4242), "there is no tower with that id"},
        {"top level", MatchCommands::Upgrade(tower), "Tower cannot be upgraded"},
        {"element not owned", MatchCommands::Combine(tower, 1),
         "Element not available for this tower"},
        {"bad element", MatchCommands::Combine(tower, 9), "element must be 0..5"},
        {"bad time scale", MatchCommands::TimeScale(-1), "value must be between 0 and 100"},
        {"not paused", MatchCommands::Resume(), "the match is not paused"},
        {"unknown", {0, "teleport", json::object()}, "unknown command \"teleport\""},
    };
    for (const Refusal& r : cases) {
        const json a = Do(r.command);
        EXPECT_FALSE(a["ok"]) << r.what;
        // value() falls back to an empty text when the answer has no reason, so a missing one
        // shows up as a plain mismatch.
        EXPECT_EQ(a.value("reason", ""), r.reason) << r.what;
        // The answer reports the gold too; the real store and the tower count are compared once
        // all cases have run.
        EXPECT_EQ(a["gold"], gold) << r.what;
    }
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), towers);
}

// A build command builds only where a player's taps could: on free tiles of the build
// platforms, each tile once, at most as many as a player selects; each point snapped to its
// tile's centre as a tap is. Anything else is refused whole.
TEST_F(Commands, BuildsOnlyWhereAPlayerCouldTap) {
    auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map);
    // Occupies `tile` for the taken-tile case below.
    BuiltArrow(tile);
    const glm::vec3 path = map->waypoints[2];
    std::vector<std::pair<float, float>> eleven;
    // Tiles 5 to 15 make eleven points and leave out `tile` and `tile2` (3 and 4), so a taken tile
    // cannot be what gets the list refused.
    for (size_t i = 5; i < 16; ++i)
        eleven.emplace_back(map->AllTileCenters()[i].x, map->AllTileCenters()[i].z);
    const int gold = Gold();
    const size_t towers = Tessik::BuildManager::GetAllTowerList().size();
    // Two cases start with the free tile2 and add a point that spoils the command; tile2 moved by
    // 0.2 still falls on the same tile. 1e300 is a valid double but far too large for a float, and
    // is refused as a malformed point.
    const Refusal cases[] = {
        {"on the path", MatchCommands::Build(0, {{path.x, path.z}}),
         "a build point is not on a build platform"},
        {"on the grass", MatchCommands::Build(0, {{900.f, 900.f}}),
         "a build point is not on a build platform"},
        {"a taken tile", MatchCommands::Build(0, {tile2, tile}), "a build point's tile is taken"},
        {"one tile twice", MatchCommands::Build(0, {tile2, {tile2.first + 0.2f, tile2.second}}),
         "the same tile is given twice"},
        {"eleven points", MatchCommands::Build(0, eleven),
         "more build points than a player can select"},
        {"off the map",
         {0, "build", {{"id", 0}, {"points", {{1e300, 0.0}}}}},
         "a build point is [x, z]"},
    };
    for (const Refusal& r : cases) {
        const json a = Do(r.command);
        EXPECT_FALSE(a["ok"]) << r.what;
        EXPECT_EQ(a.value("reason", ""), r.reason) << r.what;
    }
    EXPECT_EQ(Gold(), gold);
    // Had tile2 been built from one of the mixed lists before the bad point was noticed, the count
    // or the gold would differ here.
    EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), towers);
    // A point off a tile's centre builds on the centre, as a tap there does.
    const json built = Do(MatchCommands::Build(0, {{tile2.first + 0.3f, tile2.second - 0.3f}}));
    ASSERT_TRUE(built["ok"]) << built;
    const glm::vec3 at = Tessik::BuildManager::GetAllTowerList().back()->transform()->position();
    // The tap was 0.3 off on both axes, so a tolerance of 0.001 passes only if the point was
    // snapped.
    EXPECT_NEAR(at.x, tile2.first, 1e-3f);
    EXPECT_NEAR(at.z, tile2.second, 1e-3f);
}

TEST_F(Commands, BuildCombineSellThroughCommands) {
    const int gold = Gold();
    const json built = Do(MatchCommands::Build(0, {tile}));
    ASSERT_TRUE(built["ok"]) << built;
    // The price is taken when the command is accepted, not when construction ends.
    EXPECT_LT(Gold(), gold);
    const int id = Tessik::BuildManager::GetAllTowerList().back()->instanceID;
    // No time has passed since the build, so the tower is still going up and cannot be sold; the
    // refused sale leaves it in place for the steps below.
    EXPECT_EQ(Do(MatchCommands::Sell(id)).value("reason", ""), "Tower is under construction");
    engine::Engine::AdvanceGameSeconds(10);

    // Combining needs the element to be owned; without it the command is refused, as
    // RefusalsChangeNothing shows.
    Zorvat::ZorLogic::SetPlayerElementProgress(1, 1);  // Fire
    // A round sum makes the price readable: 1000 - 125 leaves 875.
    Tessik::ResourceManager::SetResourceVal({1000});
    const json combined = Do(MatchCommands::Combine(id, 1));
    ASSERT_TRUE(combined["ok"]) << combined;
    EXPECT_EQ(Gold(), 1000 - 125);
    // The combined tower is still found under the old id.
    EXPECT_EQ(Tower(id)->level, 2);
    // Gives the combined tower time to finish, since a tower under construction cannot be sold
    // further down.
    engine::Engine::AdvanceGameSeconds(30);
    EXPECT_EQ(Do(MatchCommands::Combine(id, 1)).value("reason", ""), "Tower cannot be combined");

    const int before = Gold();
    const json sold = Do(MatchCommands::Sell(id));
    ASSERT_TRUE(sold["ok"]) << sold;
    EXPECT_GT(Gold(), before);
    // A sold tower leaves the list at once, so its id finds nothing even though no frame has run.
    EXPECT_EQ(Do(MatchCommands::Sell(id)).value("reason", ""), "there is no tower with that id");
}

TEST_F(Commands, UpgradeWithoutGoldSaysSo) {
    Zorvat::ZorLogic::SetPlayerElementProgress(0, 2);  // Water, two levels
    Tessik::ResourceManager::SetResourceVal({1000});
    const json built = Do(MatchCommands::Build(2, {tile}));
    ASSERT_TRUE(built["ok"]) << built;
    engine::Engine::AdvanceGameSeconds(20);
    const int id = Tessik::BuildManager::GetAllTowerList().back()->instanceID;
    // Lowered only after the build, so that gold is the one thing the upgrade lacks; the same
    // command succeeds below with 1000.
    Tessik::ResourceManager::SetResourceVal({10});
    const json poor = Do(MatchCommands::Upgrade(id));
    EXPECT_FALSE(poor["ok"]);
    // The shortage is reported in the answer's list of messages.
    EXPECT_EQ(poor["messages"], json::array({"Insufficient Resource"}));
    EXPECT_EQ(Gold(), 10);
    Tessik::ResourceManager::SetResourceVal({1000});
    const json up = Do(MatchCommands::Upgrade(id));
    ASSERT_TRUE(up["ok"]) << up;
    EXPECT_EQ(up["towers"], json::array({id})) << "an upgrade keeps the instance id";
    EXPECT_EQ(Tower(id)->level, 2);
}

TEST_F(Commands, WavesAndPause) {
    const json first = Do(MatchCommands::NextWave());
    EXPECT_TRUE(first["ok"]);
    EXPECT_EQ(first["wave"], 1);
    // No game time has passed since the first call, so that wave cannot have finished spawning.
    EXPECT_EQ(Do(MatchCommands::NextWave()).value("reason", ""), "a wave is still spawning");
    EXPECT_TRUE(Do(MatchCommands::Pause())["ok"]);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The tile is free and the gold is there; only the pause stands in the way.
    EXPECT_EQ(Do(MatchCommands::Build(0, {tile})).value("reason", ""), "the match is not playing");
    EXPECT_TRUE(Do(MatchCommands::Resume())["ok"]);
    EXPECT_TRUE(Do(MatchCommands::TimeScale(2.5f))["ok"]);
    // 2.5 is exact in binary, so it comes through the JSON number unchanged and can be compared
    // with ==.
    EXPECT_EQ(engine::Time::timeScale, 2.5f);
    EXPECT_TRUE(Do(MatchCommands::Quit())["ok"]);
    EXPECT_TRUE(MatchCommands::quitRequested);
}

TEST_F(Commands, TowersAreNamedByWhereTheyStand) {
    // Clones share instance id 0, so a command may name its towers by position instead.
    Zorvat::UnitTower* first = Tower(BuiltArrow(tile));
    Zorvat::UnitTower* second = Tower(BuiltArrow(tile2));
    // Both pointers are used below, and Tower() returns null for an id it does not find.
    ASSERT_TRUE(first && second);
    // "at" holds a list of [x, z] points, here with a single one.
    const json sold = Do({0, "sell", {{"at", {{tile2.first, tile2.second}}}}});
    ASSERT_TRUE(sold["ok"]) << sold;
    EXPECT_TRUE(second->sold);  // fading out, gone from the tower list
    EXPECT_FALSE(first->sold);
    // An empty list counts as no selection and gets a different answer from a point where no tower
    // stands.
    EXPECT_EQ(Do({0, "sell", {{"at", json::array()}}}).value("reason", ""), "Select a Tower First");
    EXPECT_EQ(Do({0, "sell", {{"at", {{99.f, 99.f}}}}}).value("reason", ""),
              "there is no tower with that id");
}
