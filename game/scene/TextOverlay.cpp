#include "game/scene/TextOverlay.h"

#include <cstdint>

namespace ZORVAT_UI {
namespace {
// The scatter is only for looks: it draws from its own generator, so that showing texts (or
// not, headless) never shifts the match's seeded random sequence.
float Scatter() {
    static uint64_t state = 0x9e3779b97f4a7c15ull;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24) * 0.5f - 0.25f;
}
glm::vec3 Jitter(glm::vec3 p) {
    const float x = Scatter(), y = Scatter(), z = Scatter();
    return p + glm::vec3(x, y, z);
}
}  // namespace

TextOverlay::TextOverlay(glm::vec3 p, std::string m) : pos(Jitter(p)), msg(std::move(m)) {
    Raise();
}

TextOverlay::TextOverlay(glm::vec3 p, std::string m, engine::Color c)
    : pos(Jitter(p)), msg(std::move(m)), color(c), useColor(true) {
    Raise();
}

void TextOverlay::Raise() {
    if (onTextOverlayE.HasSubscribers()) onTextOverlayE.Raise(*this);
}

}  // namespace ZORVAT_UI
