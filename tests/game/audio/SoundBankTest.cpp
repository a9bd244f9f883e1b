// The game's own clips and music: every clip the audio manager names exists, is heard, stays
// within its length, never reaches full scale and differs from every other; each piece of music
// runs for more than 90 seconds before it starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/audio/ClipRecipes.h"
#include "game/audio/MusicScore.h"
#include "game/audio/SoundBank.h"
#include "game/types/TowerType.h"

namespace {

using namespace Tessik;

std::vector<std::string> NamedClips() {
    std::vector<std::string> names = {
        "onButtonSound",          "gameStartSound",        "newWaveSound",
        "waveClearedSound",       "gameWonSound",          "gameLostSound",
        "gainGoldSound",          "gainInterestSound",     "gainManaSound",
        "gainWaterSound",         "gainFireSound",         "gainNatureSound",
        "gainEarthSound",         "gainLightSound",        "gainDarknessSound",
        "towerConstructingSound", "towerConstructedSound", "towerUpgradedSound",
        "towerSoldSound",         "towerDestroyedSound"};
    for (std::string_view type : Assets::TowerDefinitions::kTowerTypeNames) {
        std::string n(type);
        n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
        if (n == "flameThrower") n = "flamethrower";
        names.push_back(n + "Hit");
        names.push_back(n + "AB");
    }
    return names;
}

struct Measure {
    float seconds = 0.f, peak = 0.f, rms = 0.f;
};

Measure Of(const std::vector<int16_t>& s, int rate) {
    Measure m;
    double sum = 0.0;
    for (int16_t v : s) {
        const float x = static_cast<float>(v) / 32768.f;
        m.peak = std::max(m.peak, std::fabs(x));
        sum += static_cast<double>(x) * x;
    }
    m.seconds = static_cast<float>(s.size()) / static_cast<float>(rate);
    m.rms = s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return m;
}

TEST(SoundBank, EveryNamedClipIsHeardShortAndBelowFullScale) {
    const std::vector<std::string> names = NamedClips();
    ASSERT_EQ(names.size(), 108u);
    EXPECT_EQ(SoundBank::Clips().size(), names.size()) << "no clip beyond the named ones";
    for (const std::string& name : names) {
        const engine::AudioClip* clip = SoundBank::Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        const ClipRecipe* recipe = FindClipRecipe(name);
        ASSERT_NE(recipe, nullptr) << name;
        ASSERT_TRUE(clip->Prepare()) << name;
        const Measure m = Of(clip->samples, clip->sampleRate);
        EXPECT_GT(m.rms, 0.02f) << name << " is too quiet to hear";
        EXPECT_LT(m.peak, 0.99f) << name << " reaches full scale";
        EXPECT_LE(m.seconds, recipe->maxLength) << name;
        EXPECT_GT(m.seconds, 0.03f) << name;
    }
    EXPECT_EQ(SoundBank::Clip("noSuchSound"), nullptr);
}

// No two clips are the same sound: the normalised correlation of every pair stays clearly
// below 1, and no two have the same samples.
TEST(SoundBank, EveryClipDiffersFromEveryOther) {
    const auto clips = SoundBank::Clips();
    for (const auto& c : clips) ASSERT_TRUE(c.Prepare());
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b) {
            const auto& x = clips[a].samples;
            const auto& y = clips[b].samples;
            ASSERT_NE(x, y) << clips[a].name << " and " << clips[b].name;
            const size_t n = std::min(x.size(), y.size());
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = 0; i < n; ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            EXPECT_LT(xy / std::sqrt(xx * yy + 1.0), 0.98)
                << clips[a].name << " sounds like " << clips[b].name;
        }
}

TEST(SoundBank, ClipsAreTheSameOnEveryRun) {
    const ClipRecipe* r = FindClipRecipe("fireHit");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(RenderClip(*r), RenderClip(*r));
}

TEST(SoundBank, ThreePiecesOfMusicOfMoreThanNinetySeconds) {
    ASSERT_GE(SoundBank::MusicCount(), 3);
    for (int i = 0; i < SoundBank::MusicCount(); ++i) {
        const engine::AudioClip* music = SoundBank::Music(i);
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->isStream());
        EXPECT_GE(music->seconds(), 90.f) << music->name;
        // Its first twenty seconds: music, not silence, and never at full scale.
        auto stream = music->openStream();
        std::vector<float> buf(static_cast<size_t>(20 * stream->sampleRate()));
        EXPECT_EQ(stream->Read(buf.data(), static_cast<int>(buf.size())),
                  static_cast<int>(buf.size()));
        double sum = 0.0;
        float peak = 0.f;
        for (float v : buf) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(std::sqrt(sum / static_cast<double>(buf.size())), 0.03) << music->name;
        EXPECT_LT(peak, 1.f) << music->name;
    }
    EXPECT_EQ(SoundBank::Music(SoundBank::MusicCount()), nullptr);
}

// A piece ends: the stream says so by giving fewer samples than asked.
TEST(SoundBank, MusicStreamEnds) {
    MusicPiece piece{"test", 120.f, {{Instrument::Pluck, 0.3f, "C4:1 E4 G4 C5"}}};
    const MusicScore score = BuildScore(piece);
    EXPECT_EQ(score.notes.size(), 4u);
    EXPECT_EQ(score.length, 2 * kSynthRate);  // four beats at 120 bpm
    MusicPlayer player(score);
    std::vector<float> buf(static_cast<size_t>(kSynthRate));
    EXPECT_EQ(player.Read(buf.data(), kSynthRate), kSynthRate);
    EXPECT_EQ(player.Read(buf.data(), kSynthRate), kSynthRate);
    int got = player.Read(buf.data(), kSynthRate);  // the last note's release
    while (got == kSynthRate) got = player.Read(buf.data(), kSynthRate);
    EXPECT_LT(got, kSynthRate);
    EXPECT_TRUE(player.Done());
}

TEST(SoundBank, ScoreNotation) {
    MusicPiece piece{"notation",
                     60.f,
                     {{Instrument::Lead, 0.3f, "{A4:0.5 r}*2 | C5+E5:2 Bb3"},
                      {Instrument::Bass, 0.3f, {}, "Am:2 F:2", "0 2", 1.f, 2}}};
    const MusicScore s = BuildScore(piece);
    std::vector<int> midi;
    for (const MusicNote& n : s.notes) midi.push_back(n.midi);
    // Lead A4 at 0 and 1 s, C5 and E5 at 2 s, Bb3 at 4 s; bass A2 E3 F2 C3 at 0 1 2 3 s.
    EXPECT_EQ(s.notes.size(), 9u);
    EXPECT_EQ(s.length, 6 * kSynthRate);
    EXPECT_NE(std::find(midi.begin(), midi.end(), 58), midi.end());  // Bb3
    EXPECT_NE(std::find(midi.begin(), midi.end(), 45), midi.end());  // A2
    EXPECT_NE(std::find(midi.begin(), midi.end(), 48), midi.end());  // C3, the fifth of F2
}

}  // namespace
