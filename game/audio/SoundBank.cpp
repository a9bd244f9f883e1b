/*
 * Holds the game's clips and music in one bank, built on first use and reached through the static
 * SoundBank calls. Building it turns the pieces into scores but renders no audio: each clip
 * carries a function that renders its recipe, and each piece one that opens a new stream.
 * PrepareNext lets a caller render clips one at a time. Rebuild replaces the bank, so clip
 * pointers and spans handed out earlier must not be used after it.
 */
#include "game/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/audio/ClipRecipes.h"
#include "game/audio/MusicScore.h"

namespace Tessik {

namespace {

class PieceStream : public engine::MusicStream {
  public:
    explicit PieceStream(std::shared_ptr<const MusicScore> score)
        : score_(std::move(score)), player_(*score_) {}
    int sampleRate() const override { return kSynthRate; }
    double seconds() const override { return static_cast<double>(score_->length) / kSynthRate; }
    int Read(float* out, int n) override { return player_.Read(out, n); }

  private:
    // Declared before the player, which is constructed from *score_ and keeps a pointer to it.
    // Shared ownership lets an open stream outlive the bank.
    std::shared_ptr<const MusicScore> score_;
    MusicPlayer player_;
};

std::vector<int16_t> ToPcm(const std::vector<float>& s) {
    std::vector<int16_t> out(s.size());
    // Scaling by 32767 keeps both ends in range: -1 becomes -32767.
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767.f));
    return out;
}

struct Bank {
    std::vector<engine::AudioClip> clips;
    std::vector<engine::AudioClip> music;
    size_t nextToPrepare = 0;

    Bank() {
        const auto recipes = ClipRecipes();
        clips.reserve(recipes.size());
        for (const ClipRecipe& r : recipes) {
            engine::AudioClip c;
            c.name = std::string(r.name);
            c.sampleRate = kSynthRate;
            // Points into the recipe table, which must therefore live as long as the clip.
            const ClipRecipe* recipe = &r;
            c.make = [recipe] { return ToPcm(RenderClip(*recipe)); };
            clips.push_back(std::move(c));
        }
        for (const MusicPiece& p : MusicPieces()) {
            auto score = std::make_shared<const MusicScore>(BuildScore(p));
            engine::AudioClip c;
            c.name = std::string(p.name);
            c.sampleRate = kSynthRate;
            c.streamSeconds = static_cast<double>(score->length) / kSynthRate;
            // Each stream starts from the beginning with its own player, while the score is
            // shared.
            c.openStream = [score] { return std::make_unique<PieceStream>(score); };
            music.push_back(std::move(c));
        }
    }
};

std::unique_ptr<Bank>& BankSlot() {
    static std::unique_ptr<Bank> bank;
    return bank;
}

Bank& TheBank() {
    auto& b = BankSlot();
    if (!b) b = std::make_unique<Bank>();
    return *b;
}

}  // namespace

const engine::AudioClip* SoundBank::Clip(std::string_view name) {
    for (const engine::AudioClip& c : TheBank().clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::span<const engine::AudioClip> SoundBank::Clips() {
    return TheBank().clips;
}

const engine::AudioClip* SoundBank::Music(int piece) {
    auto& m = TheBank().music;
    // Negative and too large indices give null.
    return piece >= 0 && piece < static_cast<int>(m.size()) ? &m[static_cast<size_t>(piece)]
                                                            : nullptr;
}

int SoundBank::MusicCount() {
    return static_cast<int>(TheBank().music.size());
}

bool SoundBank::PrepareNext() {
    Bank& b = TheBank();
    // Skips clips that were already prepared elsewhere, so a true result means that this call
    // handled one.
    while (b.nextToPrepare < b.clips.size() && b.clips[b.nextToPrepare].prepared())
        ++b.nextToPrepare;
    if (b.nextToPrepare >= b.clips.size()) return false;
    b.clips[b.nextToPrepare++].Prepare();
    return true;
}

void SoundBank::Rebuild() {
    // The new bank is complete before the old one is destroyed, and its preparation starts again
    // at the first clip.
    BankSlot() = std::make_unique<Bank>();
}

}  // namespace Tessik
