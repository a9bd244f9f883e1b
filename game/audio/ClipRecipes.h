// The parameter set of every sound clip: a few strokes each, loudest sample and longest length.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "game/audio/SoundStrokes.h"

namespace Tessik {

struct ClipRecipe {
    std::string_view name;  // the audio manager's field name
    float peak;             // loudest sample, of full scale
    float maxLength;        // seconds the clip may last
    std::vector<Stroke> strokes;
};

// Every clip the audio manager holds: the 20 event clips, then a hit and an ability clip per
// tower type in type order.
std::span<const ClipRecipe> ClipRecipes();
const ClipRecipe* FindClipRecipe(std::string_view name);

// Renders a recipe to samples at kSynthRate.
std::vector<float> RenderClip(const ClipRecipe& r);

}  // namespace Tessik
