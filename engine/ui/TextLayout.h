// Breaks a text into lines that fit a width: words wrap at spaces, "\n" breaks a line, and
// colour tags ("<color=#rrggbbaa>" ... "</color>") colour their part. With best fit the size
// shrinks, one pixel at a time, until every line fits the box.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    bool tinted = false;  // false: the text's own colour
    Color color;
    float width = 0.f;  // pixels
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.f;
};

struct TextLayoutResult {
    int pixelSize = 0;
    float lineHeight = 0.f;
    std::vector<TextLine> lines;
    float width = 0.f;   // widest line, pixels
    float height = 0.f;  // all lines, pixels
    bool fits = true;    // the lines fit the box given
};

class TextLayout {
  public:
    // Spans of the text with their colour tags applied; tags themselves are dropped.
    static std::vector<TextRun> ParseRuns(const std::string& text, bool richText);
    // Lines for `pixelSize` within `maxWidth` pixels (no wrapping when `wrap` is false).
    static TextLayoutResult Build(const std::string& text, int pixelSize, float maxWidth,
                                  float maxHeight, bool wrap, bool richText);
    // As Build, shrinking from `pixelSize` down to `minPixelSize` until it fits.
    static TextLayoutResult BestFit(const std::string& text, int pixelSize, int minPixelSize,
                                    float maxWidth, float maxHeight, bool wrap, bool richText);
    static bool ParseColor(const std::string& hex, Color* out);
};

}  // namespace engine::ui
