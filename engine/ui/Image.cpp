/*
 * Turns an image's rectangle into batched triangles or a single textured draw. Draw converts to
 * screen pixels and applies tint and group opacity. With a sprite it draws that and returns, so
 * fill amount, shape and outline affect plain images only. AppendRounded builds the rounded shape
 * from its arguments alone, which lets the canvas use it for tooltips too.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

void Image::AppendRounded(std::vector<Vertex>& out, glm::vec2 min, glm::vec2 size, float r,
                          Color c) {
    // Half the shorter side is the limit, or the corner arcs would overlap: a 100 x 20 box asked
    // for 15 gets 10.
    r = std::min({r, size.x * 0.5f, size.y * 0.5f});
    if (r < 0.75f) {
        Renderer::AppendQuad(out, min, min + glm::vec2(size.x, 0), min + size,
                             min + glm::vec2(0, size.y), c);
        return;
    }
    // A fan around the centre through the four corner arcs.
    const glm::vec2 centre = min + size * 0.5f;
    // The order must match the angles below: top right, top left, bottom left, bottom right, each
    // a quarter turn on. Screen y grows downwards, hence the minus before the sine.
    const glm::vec2 corners[4] = {min + glm::vec2(size.x - r, r), min + glm::vec2(r, r),
                                  min + glm::vec2(r, size.y - r),
                                  min + glm::vec2(size.x - r, size.y - r)};
    // Larger corners get more segments: a radius of 6 gives 3, and 20 gives 10, cut to 8.
    const int steps = std::clamp(static_cast<int>(r / 2.f), 2, 8);
    glm::vec2 prev{};
    bool first = true;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= steps; ++i) {
            const float t = (static_cast<float>(k) + static_cast<float>(i) / steps) *
                            std::numbers::pi_v<float> * 0.5f;
            const glm::vec2 p = corners[k] + r * glm::vec2(std::cos(t), -std::sin(t));
            // The first point only sets `prev`. Later the triangle between two corners also fills
            // the straight edge joining them.
            if (!first) out.insert(out.end(), {Vertex{centre, c}, Vertex{prev, c}, Vertex{p, c}});
            prev = p;
            first = false;
        }
    }
    // Closes the fan along the right edge, from the end of the last arc to the start of the first.
    const glm::vec2 start = corners[0] + glm::vec2(r, 0);
    out.insert(out.end(), {Vertex{centre, c}, Vertex{prev, c}, Vertex{start, c}});
}

void Image::Draw(DrawContext& ctx, const RectTransform& rt) {
    if (!enabledDraw) return;
    if (!sprite && makeSprite) {
        // Taken out before the call, so the maker runs once even if it returns no sprite.
        const std::function<SpritePtr()> make = std::move(makeSprite);
        makeSprite = nullptr;
        sprite = make();
    }
    const Color c = ctx.Fade(tint == 1.f ? color : color.Scaled(tint));
    if (c.a == 0 && outline.a == 0) return;
    glm::vec2 min = ctx.ToScreen(rt.worldRect.min);
    glm::vec2 size = rt.worldRect.size * ctx.scale;
    if (size.x < 0.5f || size.y < 0.5f) return;
    if (sprite) {
        if (preserveAspect && sprite->width > 0 && sprite->height > 0) {
            const float aspect = static_cast<float>(sprite->width) / sprite->height;
            glm::vec2 fit = size;
            // A square sprite in a 200 x 100 box has 2 > 1, so it becomes 100 wide and is moved 50
            // to the right to sit centred.
            if (size.x / size.y > aspect)
                fit.x = size.y * aspect;
            else
                fit.y = size.x / aspect;
            min += (size - fit) * 0.5f;
            size = fit;
        }
        ctx.Flush();
        ctx.renderer->DrawImage(sprite->Texture(*ctx.renderer), min, size, c);
        ++ctx.drawCalls;
        return;
    }
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0.f) return;
    // Narrowed before the shape and outline are built, so both follow the filled part: 200 pixels
    // at 0.25 become 50.
    size.x *= fill;
    auto& out = *ctx.batch;
    if (c.a > 0) switch (shape) {
            case Shape::Rect:
                Renderer::AppendQuad(out, min, min + glm::vec2(size.x, 0), min + size,
                                     min + glm::vec2(0, size.y), c);
                break;
            case Shape::Rounded:
                AppendRounded(out, min, size, cornerRadius * ctx.scale, c);
                break;
            case Shape::Disc:
                Renderer::AppendDisc(out, min + size * 0.5f, std::min(size.x, size.y) * 0.5f, c);
                break;
        }
    if (outline.a > 0) {
        const Color o = ctx.Fade(outline);
        const glm::vec2 a = min, b = min + glm::vec2(size.x, 0), d = min + size,
                        e = min + glm::vec2(0, size.y);
        if (shape == Shape::Disc) {
            Renderer::AppendRing(out, min + size * 0.5f, std::min(size.x, size.y) * 0.5f, o, 2.f);
        } else {
            Renderer::AppendLine(out, a, b, o, 2.f);
            Renderer::AppendLine(out, b, d, o, 2.f);
            Renderer::AppendLine(out, d, e, o, 2.f);
            Renderer::AppendLine(out, e, a, o, 2.f);
        }
    }
}

}  // namespace engine::ui
