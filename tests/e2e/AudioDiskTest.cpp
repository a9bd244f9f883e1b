// Heard, not assumed: the real game in a window under Xvfb with SDL's disk audio driver, which
// writes what the mixer plays to a file (signed 16-bit, stereo, 44100 Hz), played through short
// scenarios; the samples are read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WindowRun.h"

namespace {

using nlohmann::json;
using window_run::HaveXvfb;
using window_run::TempDir;

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 20;  // 50 ms
constexpr double kLoud = 100.0;      // RMS of a window that is heard (-50 dBFS)

// The left channel of what the device wrote (the game's sound is the same on both).
std::vector<int16_t> Samples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                            (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return left;
}

// RMS of each 50 ms window.
std::vector<double> Windows(const std::vector<int16_t>& s) {
    std::vector<double> out;
    for (size_t w = 0; w + kWindow <= s.size(); w += kWindow) {
        double sum = 0.0;
        for (size_t i = w; i < w + kWindow; ++i) sum += static_cast<double>(s[i]) * s[i];
        out.push_back(std::sqrt(sum / kWindow));
    }
    return out;
}

double Seconds(size_t window) {
    return static_cast<double>(window) * kWindow / kRate;
}

struct GameRun {
    std::string name;
    json storeKeys;
    json steps;
    std::string raw, out;
};

// All runs at once, each in its own X server, writing its own sound file.
void RunAll(std::vector<GameRun>& runs, const TempDir& dir) {
    std::string cmd;
    for (GameRun& r : runs) {
        const json script = {
            {"setup",
             {{"map", "grove"}, {"difficulty", "Easy"}, {"seed", 3}, {"storeKeys", r.storeKeys}}},
            {"steps", r.steps}};
        const std::string path = dir.File(r.name + ".json");
        std::ofstream(path) << script.dump();
        r.raw = dir.File(r.name + ".raw");
        r.out = dir.File(r.name + ".out");
        cmd +=
            "(timeout 240 env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
            r.raw + " xvfb-run -a -s \"-screen 0 1280x720x24\" " + ZORVAT_BINARY + " --scenario " +
            path + " > " + r.out + " 2>&1; echo $? > " + r.out + ".status) & ";
    }
    cmd += "wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const GameRun& r : runs) {
        std::ifstream status(r.out + ".status");
        int code = -1;
        status >> code;
        std::ifstream out(r.out);
        const std::string text((std::istreambuf_iterator<char>(out)), {});
        ASSERT_EQ(code, 0) << r.name << ":\n" << text;
    }
}

json Advance(double s) {
    return {{"do", "advance"}, {"seconds", s}};
}

// A tower built, a wave called, creeps shot and the rest killed; after the first second the game
// runs four times faster, so that a slow (sanitizer) build gets through in time.
json MatchSteps() {
    return json::array(
        {Advance(1.2),
         {{"do", "tap"}, {"platform", 7}, {"tile", 0}},
         {{"do", "tap"}, {"platform", 7}, {"tile", 1}},
         {{"do", "build"}, {"id", 0}},
         {{"do", "timeScale"}, {"value", 4}},
         Advance(2.0),
         {{"do", "nextWave"}},
         Advance(8.0),
         {{"do", "kill"}, {"wave", 1}},
         Advance(2.0),
         {{"do", "snapshot"}, {"label", "end"}, {"sections", json::array({"towers"})}}});
}

// Music only: three seconds of frames.
json MusicSteps() {
    return json::array({{{"do", "advance"}, {"frames", 180}}});
}

TEST(AudioDiskE2E, TheMatchIsHeardAtItsEventsAndTheSwitchesAndSlidersWork) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Switches are stored as -1 (off) and 0 (on), volumes 0..1; music off where effects count.
    std::vector<GameRun> runs = {
        {"effects",
         {{"modMusic", -1.0}, {"modSFX", 0.0}, {"volumeSFX", 0.9}},
         MatchSteps(),
         {},
         {}},
        {"silent", {{"modMusic", -1.0}, {"modSFX", -1.0}}, MatchSteps(), {}, {}},
        {"musicLow", {{"modSFX", -1.0}, {"volumeMusic", 0.2}}, MusicSteps(), {}, {}},
        {"musicHigh", {{"modSFX", -1.0}, {"volumeMusic", 0.8}}, MusicSteps(), {}, {}},
    };
    RunAll(runs, dir);
    if (HasFatalFailure()) return;

    // Effects: silence until the first event, then sound at the events. A loaded machine may
    // draw the window below 60 frames a second, so only the order of the events is certain.
    const std::vector<int16_t> heard = Samples(runs[0].raw);
    const auto effects = Windows(heard);
    ASSERT_GT(Seconds(effects.size()), 4.0);
    size_t first = 0;
    while (first < effects.size() && effects[first] < kLoud) ++first;
    ASSERT_LT(first, effects.size()) << "nothing was heard";
    EXPECT_GE(Seconds(first), 1.0) << "sound before the first event";
    for (size_t w = 0; w < first; ++w) ASSERT_LT(effects[w], 2.0) << "window " << w;
    // Onsets: the construction and its end, the new wave, the arrows' hits.
    std::vector<size_t> onsets;
    for (size_t w = 1; w < effects.size(); ++w)
        if (effects[w] >= kLoud && effects[w - 1] < kLoud * 0.5) onsets.push_back(w);
    EXPECT_GE(onsets.size(), 5u);
    EXPECT_GT(onsets.back(), first + (effects.size() - first) / 2) << "the hits go on";
    int peak = 0;
    for (int16_t s : heard) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "the mix clips";

    // Effects off: nothing at all, though the same things happened.
    for (int16_t s : Samples(runs[1].raw)) ASSERT_EQ(s, 0) << "heard with the effects off";

    // The music's level follows its slider: four times the volume, four times the level.
    auto level = [](const std::vector<double>& w) {
        double sum = 0.0;
        int n = 0;
        for (size_t i = 20; i + 10 < w.size(); ++i, ++n) sum += w[i] * w[i];
        return n > 0 ? std::sqrt(sum / n) : 0.0;
    };
    const double low = level(Windows(Samples(runs[2].raw)));
    const double high = level(Windows(Samples(runs[3].raw)));
    EXPECT_GT(low, kLoud) << "the music is heard";
    EXPECT_GT(high / low, 3.0);
    EXPECT_LT(high / low, 5.0);
}

}  // namespace
