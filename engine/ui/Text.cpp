/*
 * Draws a label from a cached layout. Draw asks LayoutFor for the lines, which are rebuilt only
 * when an input to the layout has changed, then places them by alignment. Layout sizes are in
 * pixels, so canvas units are multiplied by the scale first.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

// With `richText` off the tags count as ordinary text and stay in the result.
std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : TextLayout::ParseRuns(text, richText)) out += r.text;
    return out;
}

// Colour, alignment and shadow are not compared, since they are applied while drawing. The font
// follows the vertical scale: size 18 at scale 1.5 becomes 27 pixels. The reference points at the
// cache, so the next rebuild changes what it shows.
const TextLayoutResult& Text::LayoutFor(const RectTransform& rt, float scale) {
    const float s = scale * rt.worldScale.y;
    const glm::vec2 box = rt.worldRect.size * scale;
    if (text == cachedText_ && s * fontSize == cachedSize_ && box == cachedBox_ &&
        wrap == cachedWrap_ && richText == cachedRich_ && bestFit == cachedFit_ &&
        cachedMin_ == s * minFontSize)
        return cache_;
    cachedText_ = text;
    cachedSize_ = s * fontSize;
    cachedMin_ = s * minFontSize;
    cachedBox_ = box;
    cachedWrap_ = wrap;
    cachedRich_ = richText;
    cachedFit_ = bestFit;
    const int px = std::max(1, static_cast<int>(std::lround(cachedSize_)));
    const int minPx = std::max(1, static_cast<int>(std::lround(cachedMin_)));
    cache_ = bestFit ? TextLayout::BestFit(text, px, minPx, box.x, box.y, wrap, richText)
                     : TextLayout::Build(text, px, box.x, box.y, wrap, richText);
    return cache_;
}

void Text::Draw(DrawContext& ctx, const RectTransform& rt) {
    if (text.empty()) return;
    const Color base = ctx.Fade(color);
    if (base.a == 0) return;
    const TextLayoutResult& lay = LayoutFor(rt, ctx.scale);
    const glm::vec2 min = ctx.ToScreen(rt.worldRect.min);
    const glm::vec2 size = rt.worldRect.size * ctx.scale;
    float y = min.y;
    if (vAlign == VAlign::Middle) y += (size.y - lay.height) * 0.5f;
    if (vAlign == VAlign::Bottom) y += size.y - lay.height;
    // Text goes straight to the renderer, not into the batch, so shapes batched earlier have to go
    // out first to stay beneath it.
    ctx.Flush();
    const float px = static_cast<float>(lay.pixelSize);
    // Taken from the faded colour, so the shadow fades with the label: alpha 255 gives 178.
    const Color shade = Color{0, 0, 0, static_cast<uint8_t>(base.a * 0.7f)};
    for (const TextLine& line : lay.lines) {
        float x = min.x;
        if (hAlign == HAlign::Center) x += (size.x - line.width) * 0.5f;
        if (hAlign == HAlign::Right) x += size.x - line.width;
        for (const TextRun& run : line.runs) {
            const Color c = run.tinted ? ctx.Fade(run.color.WithAlpha(color.a)) : base;
            if (shadow) ctx.renderer->DrawText(run.text, {x + 1.f, y + 1.f}, px, shade);
            ctx.renderer->DrawText(run.text, {x, y}, px, c);
            ctx.drawCalls += shadow ? 2 : 1;
            x += run.width;
        }
        y += lay.lineHeight;
    }
}

}  // namespace engine::ui
