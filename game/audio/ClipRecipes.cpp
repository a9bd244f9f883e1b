/*
 * Describes each sound effect as data and turns a description into samples. A recipe is a name, a
 * peak, a limit and a list of strokes; BuildRecipes writes the table once, ClipRecipes hands out a
 * view of it and FindClipRecipe picks a row by name. RenderClip expands a recipe's strokes into
 * one shared list of synth layers and renders that list in a single pass. Seeds come from the
 * recipe's name and the stroke's position, not from a clock or a running generator, so they are
 * the same on every run.
 */
#include "game/audio/ClipRecipes.h"

#include <algorithm>

namespace Tessik {

namespace {

using K = StrokeKind;

// Limits by kind of clip: interface ticks, tower hits, abilities, match events, fanfares.
constexpr float kButton = 0.12f, kHit = 0.5f, kAbility = 1.6f, kEvent = 1.6f, kGain = 2.2f,
                kEnd = 3.6f;
// The peaks rise with the weight of the event, from 0.35 for the button click to 0.7 for the end
// fanfares. A recipe takes its peak and its limit separately: the six element sounds,
// gainWaterSound to gainDarknessSound, use the event peak with the longer kGain limit, while gold,
// interest and mana keep kEvent. RenderClip hands on the peak but not the limit, so a row has to
// be written to fit its limit.
constexpr float kPeakButton = 0.35f, kPeakHit = 0.42f, kPeakAbility = 0.5f, kPeakEvent = 0.6f,
                kPeakEnd = 0.7f;

// Kept to one letter so that the rows below stay readable. The second value of a stroke is a
// frequency, given either through N as a note number or directly: N(60) is a note, while 60.f is
// 60 Hz, a low thump. Both are plain floats, so the compiler does not notice a missing N. Note
// numbers count semitones, twelve to the octave, so the start fanfare's 60, 64, 67 and 72 climb a
// major chord up to the octave.
float N(int midi) {
    return NoteHz(midi);
}

// clang-format off
std::vector<ClipRecipe> BuildRecipes() {
    // After its kind and frequency, a stroke gives its length and its start in seconds, then its
    // level and a last value from 0 to 1; trailing values left out keep their defaults. In
    // newWaveSound the first horn runs from 0 to 0.45 and the second from 0.4 to 0.4 + 0.8 = 1.2,
    // so they overlap by 0.05 and end inside kEvent, 1.6. In every row, start plus length stays
    // within the limit. There are 108 rows: 20 for the interface and the match, then two for each
    // of 44 towers, under the names AudioManager::UseGameSounds asks for.
    return {
    {"onButtonSound", kPeakButton, kButton, {{K::Click, 1400.f, 0.045f}}},
    {"gameStartSound", kPeakEvent, kEvent, {{K::Horn, N(60), 0.25f}, {K::Horn, N(64), 0.25f, 0.18f},
        {K::Horn, N(67), 0.3f, 0.36f}, {K::Horn, N(72), 0.6f, 0.54f, 1.f, 0.8f}, {K::Thump, 60.f, 0.3f, 0.54f, 0.6f}}},
    {"newWaveSound", kPeakEvent, kEvent, {{K::Horn, N(43), 0.45f, 0.f, 1.f, 0.2f}, {K::Horn, N(48), 0.8f, 0.4f, 1.f, 0.4f},
        {K::Thump, 50.f, 0.35f, 0.f, 0.7f}, {K::Thump, 50.f, 0.35f, 0.4f, 0.7f}}},
    {"waveClearedSound", kPeakEvent, kEvent, {{K::Chime, N(72), 0.5f}, {K::Chime, N(76), 0.5f, 0.1f},
        {K::Chime, N(79), 0.8f, 0.2f}, {K::Sparkle, N(84), 0.5f, 0.3f, 0.4f, 0.3f}}},
    {"gameWonSound", kPeakEnd, kEnd, {{K::Horn, N(60), 0.3f}, {K::Horn, N(64), 0.3f, 0.25f}, {K::Horn, N(67), 0.3f, 0.5f},
        {K::Horn, N(72), 1.6f, 0.75f, 1.f, 1.f}, {K::Horn, N(64), 1.6f, 0.75f, 0.6f}, {K::Horn, N(67), 1.6f, 0.75f, 0.6f},
        {K::Chime, N(84), 1.5f, 0.8f, 0.5f}, {K::Sparkle, N(88), 1.f, 1.2f, 0.3f, 0.8f}, {K::Thump, 55.f, 0.4f, 0.75f, 0.8f},
        {K::Gong, N(48), 2.6f, 0.75f, 0.4f}}},
    {"gameLostSound", kPeakEnd, kEnd, {{K::Horn, N(55), 0.6f, 0.f, 1.f, 0.2f}, {K::Horn, N(51), 0.6f, 0.55f, 1.f, 0.2f},
        {K::Horn, N(48), 1.8f, 1.1f, 1.f, 0.1f}, {K::Drone, N(36), 2.4f, 1.1f, 0.7f}, {K::Gong, N(36), 2.4f, 1.1f, 0.5f, 0.2f},
        {K::Shadow, N(48), 2.f, 1.2f, 0.5f}}},
    {"gainGoldSound", kPeakEvent, kEvent, {{K::Coin, N(83), 0.35f}}},
    {"gainInterestSound", kPeakEvent, kEvent, {{K::Coin, N(79), 0.3f, 0.f, 0.7f}, {K::Coin, N(83), 0.3f, 0.12f, 0.7f},
        {K::Coin, N(86), 0.4f, 0.24f, 0.8f}}},
    {"gainManaSound", kPeakEvent, kEvent, {{K::Sweep, N(72), 0.6f, 0.f, 1.f, 0.6f}, {K::Sparkle, N(84), 0.6f, 0.25f, 0.5f, 0.6f}}},
    {"gainWaterSound", kPeakEvent, kGain, {{K::Splash, 1800.f, 0.6f}, {K::Bubble, 500.f, 0.7f, 0.2f, 0.6f, 0.8f},
        {K::Chime, N(64), 1.4f, 0.3f, 0.6f}, {K::Chime, N(68), 1.4f, 0.4f, 0.5f}, {K::Chime, N(71), 1.4f, 0.5f, 0.5f}}},
    {"gainFireSound", kPeakEvent, kGain, {{K::Roar, 2500.f, 0.9f, 0.f, 1.f, 0.7f}, {K::Crackle, 5000.f, 1.4f, 0.1f, 0.6f, 0.8f},
        {K::Chime, N(62), 1.4f, 0.3f, 0.6f}, {K::Chime, N(66), 1.4f, 0.4f, 0.5f}, {K::Chime, N(69), 1.4f, 0.5f, 0.5f}}},
    {"gainNatureSound", kPeakEvent, kGain, {{K::Leaf, 3000.f, 0.8f, 0.f, 0.7f}, {K::Pluck, N(67), 0.4f, 0.1f}, {K::Pluck, N(71), 0.4f, 0.22f},
        {K::Pluck, N(74), 0.4f, 0.34f}, {K::Chime, N(67), 1.4f, 0.46f, 0.6f}, {K::Chime, N(79), 1.2f, 0.46f, 0.3f}}},
    {"gainEarthSound", kPeakEvent, kGain, {{K::Rumble, 70.f, 1.2f}, {K::Thump, 55.f, 0.5f, 0.f, 1.f}, {K::Thump, 55.f, 0.5f, 0.35f, 0.8f},
        {K::Chime, N(55), 1.5f, 0.4f, 0.6f}, {K::Chime, N(59), 1.5f, 0.45f, 0.5f}, {K::Chime, N(62), 1.5f, 0.5f, 0.5f}}},
    {"gainLightSound", kPeakEvent, kGain, {{K::Sparkle, N(84), 0.8f, 0.f, 0.8f, 1.f}, {K::Ring, N(88), 1.4f, 0.2f, 0.6f},
        {K::Chime, N(76), 1.5f, 0.3f, 0.6f}, {K::Chime, N(81), 1.5f, 0.4f, 0.5f}}},
    {"gainDarknessSound", kPeakEvent, kGain, {{K::Shadow, N(45), 1.2f}, {K::Drone, N(33), 1.6f, 0.f, 0.6f},
        {K::Gong, N(45), 1.8f, 0.3f, 0.7f}, {K::Chime, N(57), 1.4f, 0.5f, 0.4f}, {K::Chime, N(60), 1.4f, 0.6f, 0.4f}}},
    {"towerConstructingSound", kPeakEvent, kEvent, {{K::Tick, 900.f, 0.08f}, {K::Tick, 1100.f, 0.08f, 0.14f},
        {K::Tick, 900.f, 0.08f, 0.28f}, {K::Crunch, 300.f, 0.2f, 0.3f, 0.5f}}},
    {"towerConstructedSound", kPeakEvent, kEvent, {{K::Thump, 70.f, 0.3f}, {K::Anvil, N(76), 0.6f, 0.05f, 0.5f},
        {K::Chime, N(84), 0.5f, 0.12f, 0.4f}}},
    {"towerUpgradedSound", kPeakEvent, kEvent, {{K::Sweep, N(60), 0.35f, 0.f, 0.8f, 0.5f}, {K::Chime, N(76), 0.7f, 0.3f},
        {K::Chime, N(83), 0.7f, 0.38f, 0.6f}}},
    {"towerSoldSound", kPeakEvent, kEvent, {{K::Coin, N(88), 0.3f, 0.f, 0.8f}, {K::Coin, N(84), 0.3f, 0.1f, 0.7f},
        {K::Coin, N(79), 0.3f, 0.2f, 0.6f}, {K::Coin, N(76), 0.4f, 0.3f, 0.5f}}},
    {"towerDestroyedSound", kPeakEvent, kEvent, {{K::Boom, 60.f, 0.8f, 0.f, 1.f, 0.7f}, {K::Crunch, 250.f, 0.6f, 0.05f, 0.7f},
        {K::Crackle, 3000.f, 0.9f, 0.1f, 0.5f}}},

    // Towers, in type order: hit, then ability.
    {"arrowHit", kPeakHit, kHit, {{K::Twang, 700.f, 0.12f}}},
    {"arrowAB", kPeakAbility, kAbility, {{K::Twang, 820.f, 0.12f}, {K::Twang, 980.f, 0.14f, 0.09f}}},
    {"waterHit", kPeakHit, kHit, {{K::Splash, 1500.f, 0.25f}}},
    {"waterAB", kPeakAbility, kAbility, {{K::Splash, 1200.f, 0.5f, 0.f, 1.f, 0.8f}, {K::Bubble, 400.f, 0.5f, 0.1f, 0.6f, 0.9f}}},
    {"fireHit", kPeakHit, kHit, {{K::Crackle, 4000.f, 0.25f, 0.f, 1.f, 0.6f}}},
    {"fireAB", kPeakAbility, kAbility, {{K::Roar, 2000.f, 0.7f, 0.f, 1.f, 0.8f}, {K::Crackle, 5000.f, 0.7f, 0.1f, 0.6f, 1.f}}},
    {"natureHit", kPeakHit, kHit, {{K::Pluck, N(57), 0.2f}, {K::Leaf, 3000.f, 0.12f, 0.f, 0.5f}}},
    {"natureAB", kPeakAbility, kAbility, {{K::Leaf, 2500.f, 0.5f, 0.f, 0.8f, 0.8f}, {K::Pluck, N(62), 0.3f, 0.05f}, {K::Pluck, N(69), 0.3f, 0.15f}}},
    {"earthHit", kPeakHit, kHit, {{K::Thump, 60.f, 0.3f, 0.f, 1.f, 0.6f}}},
    {"earthAB", kPeakAbility, kAbility, {{K::Thump, 45.f, 0.4f}, {K::Rumble, 60.f, 0.8f, 0.1f, 0.8f}}},
    {"lightHit", kPeakHit, kHit, {{K::Ring, N(84), 0.35f, 0.f, 1.f, 0.3f}}},
    {"lightAB", kPeakAbility, kAbility, {{K::Sparkle, N(84), 0.6f, 0.f, 1.f, 0.6f}}},
    {"darknessHit", kPeakHit, kHit, {{K::Shadow, N(45), 0.4f, 0.f, 1.f, 0.3f}}},
    {"darknessAB", kPeakAbility, kAbility, {{K::Shadow, N(40), 0.9f}, {K::Drone, N(28), 1.f, 0.1f, 0.6f}}},
    {"cannonHit", kPeakHit, kHit, {{K::Boom, 55.f, 0.45f, 0.f, 1.f, 0.3f}}},
    {"cannonAB", kPeakAbility, kAbility, {{K::Boom, 45.f, 0.7f, 0.f, 1.f, 0.8f}, {K::Crunch, 200.f, 0.4f, 0.05f, 0.6f}}},
    {"periodicHit", kPeakHit, kHit, {{K::Ring, N(79), 0.3f, 0.f, 0.6f}, {K::Thump, 70.f, 0.2f, 0.f, 0.6f}, {K::Splash, 2000.f, 0.15f, 0.f, 0.3f}}},
    {"periodicAB", kPeakAbility, kAbility, {{K::Sparkle, N(72), 0.8f, 0.f, 0.8f, 1.f}, {K::Gong, N(48), 1.2f, 0.f, 0.7f}}},
    {"vaporHit", kPeakHit, kHit, {{K::Hiss, 4000.f, 0.3f, 0.f, 1.f, 0.3f}, {K::Drip, 800.f, 0.1f, 0.f, 0.4f}}},
    {"vaporAB", kPeakAbility, kAbility, {{K::Whoosh, 3000.f, 0.8f, 0.f, 1.f, 0.3f}, {K::Hiss, 5000.f, 0.8f, 0.2f, 0.6f, 0.5f}}},
    {"wellHit", kPeakHit, kHit, {{K::Drip, 600.f, 0.2f}, {K::Pluck, N(64), 0.15f, 0.f, 0.5f}}},
    {"wellAB", kPeakAbility, kAbility, {{K::Bubble, 350.f, 0.8f, 0.f, 1.f, 1.f}, {K::Chime, N(76), 0.6f, 0.2f, 0.4f}}},
    {"geyserHit", kPeakHit, kHit, {{K::Thump, 80.f, 0.25f}, {K::Splash, 1200.f, 0.3f, 0.03f, 0.6f}}},
    {"geyserAB", kPeakAbility, kAbility, {{K::Surge, 1500.f, 1.f, 0.f, 1.f, 0.6f}, {K::Rumble, 80.f, 0.6f, 0.f, 0.6f}}},
    {"iceHit", kPeakHit, kHit, {{K::Ring, N(91), 0.3f, 0.f, 1.f, 0.9f}, {K::Drip, 1500.f, 0.1f, 0.f, 0.3f}}},
    {"iceAB", kPeakAbility, kAbility, {{K::Sparkle, N(91), 0.7f, 0.f, 0.8f, 0.9f}, {K::Crunch, 2500.f, 0.4f, 0.f, 0.6f, 0.2f}}},
    {"poisonHit", kPeakHit, kHit, {{K::Bubble, 250.f, 0.3f, 0.f, 0.8f, 0.5f}, {K::Buzz, N(45), 0.25f, 0.f, 0.4f}}},
    {"poisonAB", kPeakAbility, kAbility, {{K::Buzz, N(40), 0.9f, 0.f, 0.8f, 0.4f}, {K::Bubble, 200.f, 0.9f, 0.1f, 0.8f, 1.f}}},
    {"flameHit", kPeakHit, kHit, {{K::Crackle, 3000.f, 0.3f, 0.f, 1.f, 0.4f}, {K::Pluck, N(55), 0.15f, 0.f, 0.4f}}},
    {"flameAB", kPeakAbility, kAbility, {{K::Roar, 3000.f, 0.9f, 0.f, 1.f, 0.4f}, {K::Leaf, 2000.f, 0.6f, 0.1f, 0.4f}}},
    {"blacksmithHit", kPeakHit, kHit, {{K::Anvil, N(74), 0.4f}}},
    {"blacksmithAB", kPeakAbility, kAbility, {{K::Anvil, N(72), 0.5f}, {K::Anvil, N(74), 0.6f, 0.25f}, {K::Crackle, 2000.f, 0.6f, 0.f, 0.3f}}},
    {"electricityHit", kPeakHit, kHit, {{K::Zap, 1200.f, 0.2f}}},
    {"electricityAB", kPeakAbility, kAbility, {{K::Zap, 900.f, 0.3f, 0.f, 1.f, 1.f}, {K::Zap, 1300.f, 0.3f, 0.15f, 0.8f}, {K::Zap, 700.f, 0.4f, 0.3f, 0.7f}}},
    {"magicHit", kPeakHit, kHit, {{K::Shadow, N(57), 0.25f, 0.f, 0.7f, 0.8f}, {K::Sparkle, N(81), 0.25f, 0.f, 0.5f, 0.1f}}},
    {"magicAB", kPeakAbility, kAbility, {{K::Sweep, N(48), 0.7f, 0.f, 1.f, 1.f}, {K::Shadow, N(52), 0.8f, 0.1f, 0.6f}}},
    {"mushroomHit", kPeakHit, kHit, {{K::Pluck, N(45), 0.2f}, {K::Thump, 90.f, 0.15f, 0.f, 0.5f, 0.1f}}},
    {"mushroomAB", kPeakAbility, kAbility, {{K::Whoosh, 800.f, 0.6f, 0.f, 0.6f, 0.1f}, {K::Leaf, 1500.f, 0.6f, 0.1f, 0.7f, 0.2f}}},
    {"lifeHit", kPeakHit, kHit, {{K::Chime, N(76), 0.3f, 0.f, 0.8f}, {K::Leaf, 4000.f, 0.1f, 0.f, 0.3f}}},
    {"lifeAB", kPeakAbility, kAbility, {{K::Chime, N(65), 0.5f}, {K::Chime, N(69), 0.5f, 0.12f}, {K::Chime, N(72), 0.7f, 0.24f},
        {K::Leaf, 3500.f, 0.6f, 0.f, 0.4f}}},
    {"diseaseHit", kPeakHit, kHit, {{K::Buzz, N(50), 0.2f, 0.f, 1.f, 0.8f}}},
    {"diseaseAB", kPeakAbility, kAbility, {{K::Buzz, N(43), 0.8f, 0.f, 1.f, 1.f}, {K::Shadow, N(38), 0.8f, 0.f, 0.6f}}},
    {"atomHit", kPeakHit, kHit, {{K::Ring, N(86), 0.25f, 0.f, 0.8f, 0.6f}, {K::Thump, 100.f, 0.15f, 0.f, 0.6f}}},
    {"atomAB", kPeakAbility, kAbility, {{K::Zap, 2000.f, 0.4f, 0.f, 0.6f, 0.2f}, {K::Sweep, N(67), 0.6f, 0.f, 0.8f, 0.9f}}},
    {"gunpowderHit", kPeakHit, kHit, {{K::Boom, 80.f, 0.35f, 0.f, 1.f, 0.9f}, {K::Crackle, 3000.f, 0.3f, 0.f, 0.4f, 0.9f}}},
    {"gunpowderAB", kPeakAbility, kAbility, {{K::Boom, 50.f, 0.8f, 0.f, 1.f, 1.f}, {K::Crunch, 350.f, 0.5f, 0.1f, 0.6f, 1.f}}},
    {"trickeryHit", kPeakHit, kHit, {{K::Sparkle, N(76), 0.3f, 0.f, 0.7f, 0.3f}, {K::Shadow, N(52), 0.3f, 0.f, 0.4f}}},
    {"trickeryAB", kPeakAbility, kAbility, {{K::Sweep, N(60), 0.5f, 0.f, 1.f, 0.3f}, {K::Sweep, N(72), 0.5f, 0.25f, 0.8f, 0.2f},
        {K::Chime, N(84), 0.5f, 0.5f, 0.4f}}},
    {"impulseHit", kPeakHit, kHit, {{K::Whoosh, 5000.f, 0.2f, 0.f, 1.f, 0.8f}, {K::Pluck, N(62), 0.15f, 0.1f, 0.4f}}},
    {"impulseAB", kPeakAbility, kAbility, {{K::Whoosh, 4000.f, 0.6f, 0.f, 1.f, 1.f}, {K::Splash, 2500.f, 0.3f, 0.5f, 0.4f}}},
    {"hasteHit", kPeakHit, kHit, {{K::Tick, 2500.f, 0.06f}, {K::Tick, 3000.f, 0.06f, 0.05f, 0.8f}}},
    {"hasteAB", kPeakAbility, kAbility, {{K::Sweep, N(64), 0.3f, 0.f, 1.f, 1.f}, {K::Tick, 2000.f, 0.08f, 0.25f}, {K::Tick, 2400.f, 0.08f, 0.3f}}},
    {"windstormHit", kPeakHit, kHit, {{K::Wind, 900.f, 0.45f, 0.f, 1.f, 0.6f}}},
    {"windstormAB", kPeakAbility, kAbility, {{K::Wind, 600.f, 1.5f, 0.f, 1.f, 1.f}, {K::Wind, 1400.f, 1.2f, 0.2f, 0.5f, 0.2f}}},
    {"corrosionHit", kPeakHit, kHit, {{K::Hiss, 2500.f, 0.3f, 0.f, 1.f, 0.9f}}},
    {"corrosionAB", kPeakAbility, kAbility, {{K::Hiss, 2000.f, 0.8f, 0.f, 1.f, 1.f}, {K::Bubble, 300.f, 0.6f, 0.1f, 0.6f, 0.7f}}},
    {"ephemeralHit", kPeakHit, kHit, {{K::Drip, 900.f, 0.2f, 0.f, 0.6f}, {K::Chime, N(81), 0.3f, 0.f, 0.5f, 0.1f}}},
    {"ephemeralAB", kPeakAbility, kAbility, {{K::Gong, N(69), 1.2f, 0.f, 0.7f, 0.1f}, {K::Chime, N(88), 1.f, 0.1f, 0.4f}}},
    {"tidalHit", kPeakHit, kHit, {{K::Splash, 1000.f, 0.35f, 0.f, 1.f, 0.2f}, {K::Chime, N(79), 0.3f, 0.f, 0.4f}}},
    {"tidalAB", kPeakAbility, kAbility, {{K::Surge, 2000.f, 1.4f, 0.f, 1.f, 0.3f}, {K::Chime, N(72), 1.f, 0.4f, 0.4f}}},
    {"floodingHit", kPeakHit, kHit, {{K::Bubble, 180.f, 0.35f, 0.f, 1.f, 0.7f}, {K::Splash, 700.f, 0.3f, 0.f, 0.5f}}},
    {"floodingAB", kPeakAbility, kAbility, {{K::Surge, 900.f, 1.4f, 0.f, 1.f, 0.9f}, {K::Drone, N(33), 1.2f, 0.1f, 0.5f}}},
    {"polarHit", kPeakHit, kHit, {{K::Crunch, 3000.f, 0.2f, 0.f, 0.7f, 0.1f}, {K::Ring, N(93), 0.3f, 0.f, 0.5f, 0.9f}}},
    {"polarAB", kPeakAbility, kAbility, {{K::Wind, 2500.f, 1.2f, 0.f, 1.f, 0.3f}, {K::Sparkle, N(96), 0.8f, 0.2f, 0.5f, 0.5f}}},
    {"muckHit", kPeakHit, kHit, {{K::Splash, 500.f, 0.3f, 0.f, 1.f, 0.9f}, {K::Thump, 50.f, 0.2f, 0.f, 0.5f}}},
    {"muckAB", kPeakAbility, kAbility, {{K::Bubble, 120.f, 1.f, 0.f, 1.f, 1.f}, {K::Rumble, 45.f, 0.9f, 0.f, 0.7f, 0.1f}}},
    {"hailHit", kPeakHit, kHit, {{K::Tick, 4000.f, 0.08f, 0.f, 1.f, 0.9f}, {K::Ring, N(95), 0.2f, 0.02f, 0.5f}}},
    {"hailAB", kPeakAbility, kAbility, {{K::Tick, 3500.f, 0.08f}, {K::Tick, 4200.f, 0.08f, 0.07f}, {K::Tick, 3000.f, 0.08f, 0.15f},
        {K::Tick, 4500.f, 0.08f, 0.21f}, {K::Tick, 3800.f, 0.08f, 0.3f}, {K::Crunch, 5000.f, 0.5f, 0.f, 0.4f}}},
    {"quakeHit", kPeakHit, kHit, {{K::Thump, 45.f, 0.35f, 0.f, 1.f, 0.2f}, {K::Crunch, 150.f, 0.3f, 0.f, 0.6f}}},
    {"quakeAB", kPeakAbility, kAbility, {{K::Rumble, 40.f, 1.5f, 0.f, 1.f, 0.9f}, {K::Thump, 35.f, 0.5f, 0.f, 1.f}, {K::Crunch, 120.f, 1.f, 0.2f, 0.6f}}},
    {"novaHit", kPeakHit, kHit, {{K::Ring, N(77), 0.3f, 0.f, 0.8f, 0.1f}, {K::Crackle, 6000.f, 0.2f, 0.f, 0.5f, 0.4f}}},
    {"novaAB", kPeakAbility, kAbility, {{K::Boom, 90.f, 0.8f, 0.f, 1.f, 0.6f}, {K::Sparkle, N(79), 0.8f, 0.1f, 0.6f, 1.f}}},
    {"jinxHit", kPeakHit, kHit, {{K::Shadow, N(60), 0.3f, 0.f, 1.f, 1.f}, {K::Buzz, N(72), 0.15f, 0.f, 0.3f}}},
    {"jinxAB", kPeakAbility, kAbility, {{K::Drone, N(47), 1.f, 0.f, 1.f, 1.f}, {K::Buzz, N(35), 0.9f, 0.1f, 0.6f, 0.2f}}},
    {"moneyHit", kPeakHit, kHit, {{K::Coin, N(88), 0.25f, 0.f, 1.f}}},
    {"moneyAB", kPeakAbility, kAbility, {{K::Coin, N(84), 0.3f}, {K::Coin, N(88), 0.3f, 0.08f}, {K::Coin, N(91), 0.3f, 0.16f},
        {K::Coin, N(96), 0.4f, 0.24f}}},
    {"flamethrowerHit", kPeakHit, kHit, {{K::Roar, 4000.f, 0.35f, 0.f, 1.f, 0.2f}}},
    {"flamethrowerAB", kPeakAbility, kAbility, {{K::Roar, 1500.f, 1.3f, 0.f, 1.f, 1.f}, {K::Crackle, 3500.f, 1.2f, 0.1f, 0.7f, 1.f}}},
    {"runicHit", kPeakHit, kHit, {{K::Gong, N(60), 0.4f, 0.f, 1.f, 0.2f}, {K::Shadow, N(48), 0.3f, 0.f, 0.4f}}},
    {"runicAB", kPeakAbility, kAbility, {{K::Gong, N(43), 1.5f, 0.f, 1.f, 0.8f}, {K::Sparkle, N(74), 0.6f, 0.3f, 0.4f, 0.4f}}},
    {"incantationHit", kPeakHit, kHit, {{K::Chime, N(69), 0.3f, 0.f, 0.8f}, {K::Pluck, N(57), 0.2f, 0.f, 0.5f}}},
    {"incantationAB", kPeakAbility, kAbility, {{K::Chime, N(62), 1.2f}, {K::Chime, N(66), 1.2f, 0.15f}, {K::Chime, N(69), 1.2f, 0.3f},
        {K::Chime, N(74), 1.f, 0.45f, 0.7f}, {K::Rumble, 70.f, 0.6f, 0.f, 0.3f}}},
    {"rootsHit", kPeakHit, kHit, {{K::Crunch, 400.f, 0.2f, 0.f, 1.f, 0.3f}, {K::Leaf, 2000.f, 0.15f, 0.f, 0.5f}}},
    {"rootsAB", kPeakAbility, kAbility, {{K::Creak, N(40), 1.f, 0.f, 1.f, 0.4f}, {K::Leaf, 1800.f, 0.8f, 0.1f, 0.6f, 0.7f},
        {K::Crunch, 300.f, 0.5f, 0.3f, 0.5f}}},
    {"obliterationHit", kPeakHit, kHit, {{K::Boom, 40.f, 0.45f, 0.f, 1.f, 0.5f}, {K::Shadow, N(40), 0.4f, 0.f, 0.5f, 0.8f}}},
    {"obliterationAB", kPeakAbility, kAbility, {{K::Boom, 35.f, 1.2f, 0.f, 1.f, 1.f}, {K::Gong, N(36), 1.4f, 0.05f, 0.7f, 1.f},
        {K::Shadow, N(36), 1.f, 0.1f, 0.5f}}},
    {"laserHit", kPeakHit, kHit, {{K::Laser, 2400.f, 0.25f, 0.f, 1.f, 0.2f}}},
    {"laserAB", kPeakAbility, kAbility, {{K::Laser, 3000.f, 0.6f, 0.f, 1.f, 1.f}, {K::Laser, 1500.f, 0.6f, 0.1f, 0.6f, 0.5f}}},
    };
}
// clang-format on

uint32_t Hash(std::string_view s) {
    // This is 32-bit FNV-1a, starting from its standard offset. It is written out because
    // std::hash may differ between standard libraries, and a clip's seed would then depend on the
    // build. An empty name gives the start value itself, and "a" gives 0xE40C292C. Changing either
    // constant changes the seed of every clip.
    uint32_t h = 2166136261u;
    // The byte is mixed in before the multiplication, which is the order of the "1a" variant. The
    // cast matters where char is signed: a byte above 127 would otherwise be widened as a negative
    // number and flip the upper 24 bits as well. The product wraps modulo 2^32, which is well
    // defined for unsigned values.
    for (char ch : s) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h;
}

}  // namespace

std::span<const ClipRecipe> ClipRecipes() {
    // Built at the first call rather than at program start, so it does not depend on the order in
    // which other files' globals are set up. The language makes this initialization happen once
    // even if several threads arrive together. The vector is const and never grows, so the span
    // returned here and the pointers from FindClipRecipe stay valid until the program's statics
    // are destroyed.
    static const std::vector<ClipRecipe> table = BuildRecipes();
    return table;
}

// Walks the table from the top and compares whole names, with case: "arrowHit" is found,
// "ArrowHit" is not. If two rows had the same name, the first would win and the later one could
// not be reached through here. The pointer leads into the shared table, so the caller must not
// delete it.
const ClipRecipe* FindClipRecipe(std::string_view name) {
    for (const ClipRecipe& r : ClipRecipes())
        if (r.name == name) return &r;
    // An unknown name is an ordinary result and not an error here, so a caller has to test for
    // null before passing the recipe to RenderClip, which takes a reference.
    return nullptr;
}

// Works only on the recipe and on local data, so one call leaves nothing behind for the next. The
// strokes are not rendered one by one: each adds its layers to the same list, and the sound is
// made from the whole list at the end.
std::vector<float> RenderClip(const ClipRecipe& r) {
    std::vector<SynthLayer> layers;
    // Taken from the name, so two clips with the same strokes still get different seeds. In
    // return, renaming a recipe changes its seeds even when its strokes stay as they are.
    const uint32_t seed = Hash(r.name);
    // Each stroke gets its own seed, so that like strokes in one clip do not share one: the two
    // anvils of blacksmithAB use seed and seed + 104729, and its crackle uses seed + 209458. The
    // sum may wrap, which does no harm to a seed. Position counts here: a stroke inserted in the
    // middle shifts the seeds of all strokes after it, while one added at the end leaves the
    // earlier ones unchanged.
    for (size_t i = 0; i < r.strokes.size(); ++i)
        ExpandStroke(r.strokes[i], seed + static_cast<uint32_t>(i) * 104729u, layers);
    // The peak goes in once with the complete list, not once per stroke. The ten strokes of
    // gameWonSound share a single 0.7, so their own levels only set the balance between them.
    return RenderLayers(layers, r.peak);
}

}  // namespace Tessik
