// A label: its text laid out in its rectangle (wrapping, alignment, colour tags, best fit) and
// drawn line by line. The layout is kept until the text, size or box changes; the renderer keeps
// each line's texture, so a steady label builds nothing per frame.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 18.f;  // canvas units
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool richText = true;
    bool bestFit = true;      // shrink to fit the box
    float minFontSize = 9.f;  // canvas units, the smallest best fit goes
    bool shadow = true;       // a dark copy one pixel down-right, readable over the map

    void Draw(DrawContext& ctx, const RectTransform& rt) override;

    // The layout for the box the widget had at the last layout (pixels of `scale`).
    const TextLayoutResult& LayoutFor(const RectTransform& rt, float scale);
    // Whether the text fit its box at the last layout (tests of long texts).
    bool Fits() const { return cache_.fits; }
    // The text without its colour tags.
    std::string PlainText() const;

  private:
    TextLayoutResult cache_;
    std::string cachedText_;
    float cachedSize_ = -1.f, cachedMin_ = -1.f;
    glm::vec2 cachedBox_{-1.f};
    bool cachedWrap_ = false, cachedRich_ = false, cachedFit_ = false;
};

}  // namespace engine::ui
