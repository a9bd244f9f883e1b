/*
 * Builds a mode's wave configuration from the given settings and writes one compact JSON object
 * for each creep-list entry. DumpWaves picks a template, seeds the generator, lets SetupGame fill
 * the configuration, then asks the template for each wave's hit points, bounty, mana and delay.
 * The parsers turn exact, case-sensitive names into the enum values that DumpWaves takes.
 */
#include "game/core/WaveDump.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/random/Random.h"
#include "game/core/GameMode.h"
#include "game/core/ModeTemplate.h"
#include "game/types/BaseElement.h"

namespace Zorvat {

namespace {

// Keys in the order written, and HP printed at single precision as the game holds it.
using DumpJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

// Indexed by the numeric value of _ZorCreepSpecial, so the order must follow that enum.
constexpr std::array<std::string_view, 11> kAbilityNames = {
    "None",    "Healing",   "Fast",  "Undead", "Regen", "Mechanical",
    "Avenger", "TimeLapse", "Swarm", "Image",  "Bulky"};

std::unique_ptr<Assets::GameModes::IModeTemplate> MakeTemplate(_GameMode mode) {
    if (mode == _GameMode::Express)
        return std::make_unique<Assets::GameModes::ModeTemplate>(Assets::GameModes::kExpressMode);
    // Any mode other than Express gets the Classic template.
    return std::make_unique<Assets::GameModes::ModeTemplate>(Assets::GameModes::kClassicMode);
}

}  // namespace

std::string_view AbilityName(_ZorCreepSpecial ability) {
    const auto value = static_cast<size_t>(ability);
    // The bounds check covers negative values too, since the cast to size_t turns them into very
    // large numbers.
    return value < kAbilityNames.size() ? kAbilityNames[value] : "None";
}

std::string DumpWaves(_GameMode mode, _Difficulty difficulty, bool chaos, uint64_t seed) {
    const auto modeTemplate = MakeTemplate(mode);
    Assets::GameModes::GameConfiguration config;
    config.difficulty = static_cast<int>(difficulty);
    config.isInChaosMode = chaos;
    // Seeding has to come before SetupGame; otherwise a shuffle there would depend on earlier
    // draws and the same seed could give different dumps.
    engine::Random::InitState(seed);
    config = Assets::GameModes::GameMode::SetupGame(std::move(config), *modeTemplate);

    std::string out;
    for (int index = 0; index < static_cast<int>(config.creepList.size()); ++index) {
        // Bounty and mana take the wave number counted from 1, while hit points, delay and the
        // lists use the index from 0: index 0 is wave 1.
        const int number = index + 1;
        // Waves past the upper bound pay nothing, as the wave composition builds them.
        const int bounty = number > config.upperBound
                               ? 0
                               : modeTemplate->CalculateBounty(config.bountyMultiplier, number);
        DumpJson line;
        line["index"] = index;
        line["element"] = std::string(BaseElementName(config.creepList[index]));
        // Read with the index of creepList, so the ability list must be at least as long.
        line["ability"] = std::string(AbilityName(config.creepAbilityList[index]));
        line["hp"] = modeTemplate->GetWaveHp(index) * config.hpMultiplier;
        line["bounty"] = bounty;
        line["mana"] = modeTemplate->GetManaGain(number, 0);
        line["delay"] = modeTemplate->GetDelay(index, config.difficulty);
        // Called without an indent, dump puts the whole object on one line, which keeps the output
        // at one record per line.
        out += line.dump();
        out += '\n';
    }
    return out;
}

std::optional<_GameMode> ParseGameMode(std::string_view name) {
    if (name == "Classic") return _GameMode::Classic;
    if (name == "Express") return _GameMode::Express;
    return std::nullopt;
}

std::optional<_Difficulty> ParseDifficulty(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, _Difficulty>, 5> kNames = {{
        {"Easy", _Difficulty::Easy},
        {"Normal", _Difficulty::Normal},
        {"Hard", _Difficulty::Hard},
        {"VeryHard", _Difficulty::VeryHard},
        {"Insane", _Difficulty::Insane},
    }};
    for (const auto& [text, difficulty] : kNames)
        if (name == text) return difficulty;
    return std::nullopt;
}

}  // namespace Zorvat
