/*
 * Maps damage types to single letters, joins them into one string and draws that string over a
 * dark box, without consulting the `on` setting, which is left to the caller.
 */
#include "game/scene/ColourBlindMarks.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "game/types/DrawLayers.h"

namespace Zorvat {

const char* ColourBlindMarks::Letter(int damageType) {
    static const char* const k[] = {"C", "W", "F", "N", "E", "L", "D"};
    return damageType >= 0 && damageType < 7 ? k[damageType] : "";
}

std::string ColourBlindMarks::Letters(const std::vector<int>& damageTypes) {
    std::string out;
    for (int t : damageTypes) {
        const std::string l = Letter(t);
        // Types {1, 2, 1} give "WF"; a type outside 0..6 has an empty letter and adds nothing.
        if (!l.empty() && out.find(l) == std::string::npos) out += l;
    }
    return out;
}

void ColourBlindMarks::Draw(engine::Renderer& r, glm::vec2 centre, float px,
                            const std::string& letters, uint8_t alpha) {
    if (letters.empty()) return;
    const float size = std::max(11.f, px);
    const glm::vec2 box = r.MeasureText(letters, size);
    const glm::vec2 at = centre - box * 0.5f;
    std::vector<engine::Vertex> v;
    // The box is 3 pixels wider than the text on each side and fainter than it: alpha 255 gives
    // 153.
    engine::Renderer::AppendQuad(v, at - glm::vec2(3.f, 0.f), at + glm::vec2(box.x + 3.f, 0.f),
                                 at + box + glm::vec2(3.f, 0.f), at + glm::vec2(-3.f, box.y),
                                 engine::Color{0, 0, 0, static_cast<uint8_t>(alpha * 0.6f)});
    r.DrawLayered(DrawLayer::kMarks, v);
    r.DrawTextLayered(DrawLayer::kMarkSigns, letters, at, size,
                      engine::Color{255, 255, 255, alpha});
}

}  // namespace Zorvat
