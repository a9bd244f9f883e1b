// Charts drawn by the interface's own renderer: lines over a shared x axis (each line on the
// left or the right scale, with vertical marks on the axis) and bars of stacked parts, upright
// or lying. The numbers on the axes are drawn with the chart; titles and legends are labels.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace ZORVAT_UI {

struct ChartLine {
    std::string name;
    engine::Color color;
    std::vector<float> values;  // one point per x step
    bool rightScale = false;
};

struct ChartMark {
    float at = 0;  // x in steps from the first point
    engine::Color color;
    bool solid = true;  // solid: a full line; else a short tick at the top
};

class UILineChart : public engine::ui::Graphic {
  public:
    std::vector<ChartLine> lines;
    std::vector<ChartMark> marks;
    int firstStep = 1;  // the number shown under the first point
    float fontSize = 13.f;

    void Draw(engine::ui::DrawContext& ctx, const engine::ui::RectTransform& rt) override;
    // The longest line's point count.
    size_t Steps() const;
};

struct ChartBar {
    std::vector<float> parts;  // stacked from the axis out, coloured by the chart's part colours
    engine::Color color{0, 0, 0, 0};  // when set, colours a bar of one part instead
};

class UIBarChart : public engine::ui::Graphic {
  public:
    std::vector<ChartBar> bars;
    std::vector<engine::Color> partColors;
    bool lying = false;         // bars from the left edge, one row each (top first)
    float rowHeight = 0.f;      // lying: canvas units a row (0: the height shared out)
    bool showTotals = false;    // the bar's total at its end
    int firstStep = 1;          // upright: the number under the first bar
    bool wholeNumbers = false;  // upright: counts, so the axis labels are whole
    // Upright: the parts below this index set the scale (-1: all); later ones may run past the
    // top, where they stop with their value written beside them.
    int scaleParts = -1;
    float fontSize = 13.f;

    void Draw(engine::ui::DrawContext& ctx, const engine::ui::RectTransform& rt) override;
    float Largest() const;  // the largest bar total (at least 0)
};

// 1234 -> "1,234"; 12345 -> "12k"; 12345678 -> "12.3M", so axis numbers stay short.
std::string ShortNumber(double value);
// Whole numbers with thousands separators: 1234567 -> "1,234,567".
std::string GroupedNumber(double value);

}  // namespace ZORVAT_UI
