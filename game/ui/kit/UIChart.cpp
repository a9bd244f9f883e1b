/*
 * Draws line and bar charts with their grids, axes and numbers. Each Draw works out its rectangle
 * in screen pixels, takes a scale top from the data, appends the shapes to the shared batch,
 * flushes it, and then draws the numbers through the renderer. Values are measured upwards from
 * p1.y by subtracting, so a larger value has a smaller y.
 */
#include "game/ui/kit/UIChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace ZORVAT_UI {
namespace {

using engine::Color;
using glm::vec2;

constexpr Color kAxis{120, 128, 145};
constexpr Color kGrid{70, 78, 96, 160};
constexpr Color kLabel{200, 204, 212};

// A round top for an axis: 1, 2 or 5 times a power of ten, at least `v`.
float NiceTop(float v) {
    // Zero has no logarithm. A top of 1 also keeps callers from dividing by zero when all the data
    // is zero.
    if (v <= 0.f) return 1.f;
    // For 37 the power is 10; 10 and 20 are too small, so the result is 50.
    const float p = std::pow(10.f, std::floor(std::log10(v)));
    for (float m : {1.f, 2.f, 5.f, 10.f})
        if (m * p >= v) return m * p;
    return 10.f * p;
}

// Only lines on the requested side count, and negative values never raise the top. A side without
// lines gets a top of 1.
float LineTop(const std::vector<ChartLine>& lines, bool right) {
    float top = 0.f;
    for (const ChartLine& l : lines)
        if (l.rightScale == right)
            for (float v : l.values) top = std::max(top, v);
    return NiceTop(top);
}

// A step of labels along an axis of `count` steps that leaves room for each.
int LabelStride(size_t count, float length, float room) {
    // The stride runs 1, 5, 10, 20, 40 and so on. With 60 steps, 400 pixels and 33.8 pixels a
    // label, stride 5 needs 405.6 and is too wide, while 10 needs 202.8 and fits. The bound of
    // 1000 ends the loop when the length is tiny.
    int stride = 1;
    while (stride < 1000 && static_cast<float>(count) / stride * room > length)
        stride = stride == 1 ? 5 : stride * 2;
    return stride;
}

}  // namespace

std::string ShortNumber(double value) {
    char buf[32];
    const double a = std::fabs(value);
    if (a >= 1e6) {
        std::snprintf(buf, sizeof buf, "%.1fM", value / 1e6);
        return buf;
    }
    if (a >= 1e4) {
        std::snprintf(buf, sizeof buf, "%.0fk", value / 1e3);
        return buf;
    }
    // Fractions show only below 10: 2.5 stays "2.5", while 12.5 goes on to GroupedNumber and
    // becomes "13".
    if (a < 10 && a != std::floor(a)) {
        std::snprintf(buf, sizeof buf, "%.1f", value);
        return buf;
    }
    return GroupedNumber(value);
}

std::string GroupedNumber(double value) {
    const std::string digits = std::to_string(std::llabs(std::llround(value)));
    // llround takes -0.5 to -1, so the sign starts exactly there; -0.4 gives "0" and not "-0".
    std::string out = value <= -0.5 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left form whole groups of three: in 12345 that is
        // before the 3, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

size_t UILineChart::Steps() const {
    size_t n = 0;
    for (const ChartLine& l : lines) n = std::max(n, l.values.size());
    return n;
}

void UILineChart::Draw(engine::ui::DrawContext& ctx, const engine::ui::RectTransform& rt) {
    engine::Renderer& r = *ctx.renderer;
    const float s = ctx.scale, font = fontSize * s;
    const vec2 min = ctx.ToScreen(rt.worldRect.min), size = rt.worldRect.size * s;
    const bool hasRight =
        std::any_of(lines.begin(), lines.end(), [](const ChartLine& l) { return l.rightScale; });
    // Room for the numbers: left and right of the plot, and under it.
    const vec2 p0 = min + vec2(46.f * s, 6.f * s);
    // The bottom margin holds one line of step numbers, and the right margin widens only when some
    // line uses the right scale.
    const vec2 p1 = min + size - vec2((hasRight ? 40.f : 8.f) * s, font + 8.f * s);
    const vec2 plot = p1 - p0;
    if (plot.x < 4.f || plot.y < 4.f) return;
    const float leftTop = LineTop(lines, false), rightTop = LineTop(lines, true);
    const size_t steps = Steps();
    auto xAt = [&](float step) {
        // A single step sits in the middle of the plot, which also avoids dividing by zero.
        return steps > 1 ? p0.x + plot.x * step / static_cast<float>(steps - 1) : p0.x + plot.x / 2;
    };
    auto& out = *ctx.batch;
    for (int g = 0; g <= 4; ++g) {
        const float y = p1.y - plot.y * static_cast<float>(g) / 4.f;
        engine::Renderer::AppendLine(out, {p0.x, y}, {p1.x, y}, ctx.Fade(g == 0 ? kAxis : kGrid),
                                     1.f);
    }
    engine::Renderer::AppendLine(out, p0, {p0.x, p1.y}, ctx.Fade(kAxis), 1.f);
    // Solid marks run the plot's height with a disc on top; ticks rise from the axis to a ring.
    for (const ChartMark& m : marks) {
        const float x = xAt(m.at);
        // A tick takes 14% of the plot's height but at least 16 scaled units: at scale 1, a plot
        // of 200 pixels gives 28 and one of 100 gives 16.
        const float top = m.solid ? p0.y + 4.f * s : p1.y - std::max(16.f * s, plot.y * 0.14f);
        engine::Renderer::AppendLine(out, {x, top}, {x, p1.y}, ctx.Fade(m.color.WithAlpha(200)),
                                     m.solid ? 2.f * s : 3.f * s);
        if (m.solid) {
            engine::Renderer::AppendDisc(out, {x, top}, 4.f * s, ctx.Fade(m.color));
        } else {
            // The dark disc covers the end of the tick, so the ring drawn over it looks hollow.
            engine::Renderer::AppendDisc(out, {x, top}, 5.5f * s, ctx.Fade(Color{20, 24, 32}));
            engine::Renderer::AppendRing(out, {x, top}, 5.5f * s, ctx.Fade(m.color), 2.f * s);
        }
    }
    for (const ChartLine& l : lines) {
        const float top = l.rightScale ? rightTop : leftTop;
        // The clamp keeps negative values on the axis instead of letting them run below the plot.
        auto yAt = [&](float v) { return p1.y - plot.y * std::clamp(v / top, 0.f, 1.f); };
        const Color c = ctx.Fade(l.color);
        for (size_t i = 1; i < l.values.size(); ++i)
            engine::Renderer::AppendLine(
                out, {xAt(static_cast<float>(i - 1)), yAt(l.values[i - 1])},
                {xAt(static_cast<float>(i)), yAt(l.values[i])}, c, 2.f * s);
        // One point makes no segment, so without this disc the line would not show at all.
        if (l.values.size() == 1)
            engine::Renderer::AppendDisc(out, {xAt(0), yAt(l.values[0])}, 3.f * s, c);
    }
    // The shapes go out before the text, so the numbers are drawn after them.
    ctx.Flush();
    const Color label = ctx.Fade(kLabel);
    // Only the bottom, half-way and top lines get numbers; the quarter lines stay bare.
    for (int g = 0; g <= 4; g += 2) {
        const float y = p1.y - plot.y * static_cast<float>(g) / 4.f - font * 0.5f;
        r.DrawText(ShortNumber(leftTop * static_cast<float>(g) / 4.f), {p0.x - 5.f * s, y}, font,
                   label, engine::TextAlign::Right);
        if (hasRight)
            r.DrawText(ShortNumber(rightTop * static_cast<float>(g) / 4.f), {p1.x + 5.f * s, y},
                       font, label);
    }
    const int stride = LabelStride(steps, plot.x, font * 2.6f);
    for (size_t i = 0; i < steps; ++i) {
        const int n = firstStep + static_cast<int>(i);
        // The test is on the number shown, not on the index: with firstStep 1 and stride 5 the
        // labels read 5, 10, 15 and not 1, 6, 11.
        if (n % stride != 0 && !(stride == 1)) continue;
        r.DrawText(std::to_string(n), {xAt(static_cast<float>(i)), p1.y + 3.f * s}, font, label,
                   engine::TextAlign::Center);
    }
    ctx.drawCalls += 1;
}

float UIBarChart::Largest() const {
    float top = 0.f;
    for (const ChartBar& b : bars) {
        float sum = 0.f;
        // Parts from scaleParts on are left out: parts 3, 2 and 9 with scaleParts 2 count as 5.
        // Negative parts count as zero, as they do in Draw.
        for (size_t k = 0; k < b.parts.size(); ++k)
            if (scaleParts < 0 || static_cast<int>(k) < scaleParts)
                sum += std::max(0.f, b.parts[k]);
        top = std::max(top, sum);
    }
    return top;
}

void UIBarChart::Draw(engine::ui::DrawContext& ctx, const engine::ui::RectTransform& rt) {
    engine::Renderer& r = *ctx.renderer;
    const float s = ctx.scale, font = fontSize * s;
    const vec2 min = ctx.ToScreen(rt.worldRect.min), size = rt.worldRect.size * s;
    if (bars.empty() || size.x < 8.f || size.y < 8.f) return;
    auto& out = *ctx.batch;
    // A bar's own colour applies to all its parts once its alpha is above zero. Otherwise the
    // chart's colours repeat when there are more parts than colours.
    auto partColor = [&](const ChartBar& b, size_t i) {
        if (b.color.a > 0) return b.color;
        return partColors.empty() ? Color{200, 200, 200} : partColors[i % partColors.size()];
    };
    const float n = static_cast<float>(bars.size());
    if (lying) {
        // The totals' room at the right end.
        const float room = showTotals ? 64.f * s : 0.f;
        // Lying bars have no numbered axis, so the top is not rounded. The minimum of 1 avoids
        // dividing by zero when every bar is empty.
        const float top = std::max(1.f, Largest());
        const float row = rowHeight > 0 ? rowHeight * s : size.y / n;
        for (size_t i = 0; i < bars.size(); ++i) {
            const ChartBar& b = bars[i];
            float x = min.x;
            // A gap of 0.18 of the row above and below leaves 0.64 for the bar, which centres it.
            const float y = min.y + row * static_cast<float>(i) + row * 0.18f;
            for (size_t k = 0; k < b.parts.size(); ++k) {
                const float w = (size.x - room) * std::max(0.f, b.parts[k]) / top;
                engine::Renderer::AppendQuad(out, {x, y}, {x + w, y}, {x + w, y + row * 0.64f},
                                             {x, y + row * 0.64f}, ctx.Fade(partColor(b, k)));
                x += w;
            }
        }
        ctx.Flush();
        // The totals need a second pass, after the flush. Each sum is built again in the same way
        // as the quads' widths, so the number starts 4 scaled units past the end of its bar.
        if (showTotals)
            for (size_t i = 0; i < bars.size(); ++i) {
                float sum = 0.f, x = min.x;
                for (float p : bars[i].parts) sum += std::max(0.f, p);
                x += (size.x - room) * sum / top + 4.f * s;
                r.DrawText(ShortNumber(sum),
                           {x, min.y + row * (static_cast<float>(i) + 0.5f) - font * 0.5f}, font,
                           ctx.Fade(kLabel));
            }
        ctx.drawCalls += 1;
        return;
    }
    const vec2 p0 = min + vec2(46.f * s, 6.f * s);
    const vec2 p1 = min + size - vec2(8.f * s, font + 8.f * s);
    const vec2 plot = p1 - p0;
    if (plot.x < 4.f || plot.y < 4.f) return;
    // For whole counts the top is then raised to an even number: 5 becomes 6, so the half-way
    // label is 3 and not 2.5, and 1 becomes 2.
    float top = NiceTop(Largest());
    // Whole counts keep whole numbers at the labelled half-way line.
    if (wholeNumbers) top = std::max(2.f, 2.f * std::ceil(top / 2.f));
    for (int g = 0; g <= 4; ++g) {
        const float y = p1.y - plot.y * static_cast<float>(g) / 4.f;
        engine::Renderer::AppendLine(out, {p0.x, y}, {p1.x, y}, ctx.Fade(g == 0 ? kAxis : kGrid),
                                     1.f);
    }
    // The bar fills 72% of its slot but never gets thinner than one pixel, so crowded charts still
    // show their bars.
    const float slot = plot.x / n, w = std::max(1.f, slot * 0.72f);
    std::vector<std::pair<float, float>> clipped;  // x and value of parts cut at the top
    for (size_t i = 0; i < bars.size(); ++i) {
        const ChartBar& b = bars[i];
        const float x = p0.x + slot * static_cast<float>(i) + (slot - w) * 0.5f;
        // y is the upper edge of the stack so far; it starts on the axis and climbs with each
        // part.
        float y = p1.y;
        for (size_t k = 0; k < b.parts.size(); ++k) {
            // A part outside the scale stops at the top; its value is written there.
            const float full = plot.y * std::max(0.f, b.parts[k]) / top;
            // In a plot 100 pixels high with a top of 10, parts 6 and 8 want 60 and 80 pixels. The
            // second gets only the 40 that are left, and "+8" is written beside it.
            const float h = std::min(full, y - p0.y);
            engine::Renderer::AppendQuad(out, {x, y - h}, {x + w, y - h}, {x + w, y}, {x, y},
                                         ctx.Fade(partColor(b, k)));
            y -= h;
            // The half pixel of tolerance keeps float rounding from marking a part that just fits.
            if (full > h + 0.5f) clipped.push_back({x, b.parts[k]});
        }
    }
    ctx.Flush();
    const Color label = ctx.Fade(kLabel);
    for (const auto& [x, value] : clipped)
        r.DrawText("+" + ShortNumber(value), {x - 4.f * s, p0.y + 2.f * s}, font, label,
                   engine::TextAlign::Right);
    for (int g = 0; g <= 4; g += 2)
        r.DrawText(ShortNumber(top * static_cast<float>(g) / 4.f),
                   {p0.x - 5.f * s, p1.y - plot.y * static_cast<float>(g) / 4.f - font * 0.5f},
                   font, label, engine::TextAlign::Right);
    const int stride = LabelStride(bars.size(), plot.x, font * 2.6f);
    for (size_t i = 0; i < bars.size(); ++i) {
        const int num = firstStep + static_cast<int>(i);
        // As in the line chart, labels fall on multiples of the stride and not on every stride-th
        // bar from the first.
        if (stride != 1 && num % stride != 0) continue;
        r.DrawText(std::to_string(num),
                   {p0.x + slot * (static_cast<float>(i) + 0.5f), p1.y + 3.f * s}, font, label,
                   engine::TextAlign::Center);
    }
    ctx.drawCalls += 1;
}

}  // namespace ZORVAT_UI
