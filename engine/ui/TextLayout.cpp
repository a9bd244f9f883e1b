/*
 * Turns tagged text into measured lines in two steps. ParseRuns splits it into spans of one
 * colour, then Build cuts those into words and fills lines with them. BestFit repeats Build at
 * smaller sizes until the result fits. Nothing is kept between calls, so callers cache the result.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontMetrics.h"

namespace engine::ui {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Joins text to the previous run when the style matches, so neighbouring runs differ in style.
// Untinted runs match whatever colour they carry, and empty text adds no run.
void Append(std::vector<TextRun>& runs, const std::string& s, bool tinted, Color c) {
    if (s.empty()) return;
    if (!runs.empty() && runs.back().tinted == tinted && (!tinted || runs.back().color == c)) {
        runs.back().text += s;
        return;
    }
    runs.push_back(TextRun{s, tinted, c, 0.f});
}
}  // namespace

bool TextLayout::ParseColor(const std::string& hex, Color* out) {
    // The few colour names rich texts use besides #rrggbb(aa).
    static const struct {
        const char* name;
        Color color;
    } kNamed[] = {{"white", {255, 255, 255}}, {"black", {0, 0, 0}},      {"red", {255, 0, 0}},
                  {"green", {0, 255, 0}},     {"yellow", {255, 235, 4}}, {"grey", {128, 128, 128}}};
    for (const auto& n : kNamed)
        if (hex == n.name) {
            *out = n.color;
            return true;
        }
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    uint8_t ch[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits after the '#': "#ff8000" runs with i = 0, 2, 4 and gives
    // 255, 128, 0, leaving alpha at 255. The length check above keeps `i + 2` in range.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = Hex(hex[i + 1]), lo = Hex(hex[i + 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    *out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<TextRun> TextLayout::ParseRuns(const std::string& text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, false, Color());
        return runs;
    }
    // Colours of the tags still open, innermost last, so closing a tag returns to the one around
    // it. "a<color=red>b<color=white>c</color>d</color>e" gives a untinted, b red, c white, d red,
    // e untinted.
    std::vector<Color> stack;
    size_t i = 0;
    std::string pending;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), &c)) {
                    // The text gathered so far belongs to the colour in force before this tag, so
                    // it is stored before the stack changes.
                    Append(runs, pending, !stack.empty(), stack.empty() ? Color() : stack.back());
                    pending.clear();
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                // Italic and bold marks are taken out: the interface has one face.
                if (tag == "i" || tag == "I" || tag == "/i" || tag == "/I" || tag == "b" ||
                    tag == "B" || tag == "/b" || tag == "/B") {
                    // `pending` is left alone, so the text on both sides of the mark stays in one
                    // run.
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    Append(runs, pending, !stack.empty(), stack.empty() ? Color() : stack.back());
                    pending.clear();
                    // A closing tag with nothing open is dropped without effect.
                    if (!stack.empty()) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that starts no known tag also ends up here and stays visible, as in "a < b" or a
        // colour that does not parse.
        pending += text[i++];
    }
    Append(runs, pending, !stack.empty(), stack.empty() ? Color() : stack.back());
    return runs;
}

TextLayoutResult TextLayout::Build(const std::string& text, int pixelSize, float maxWidth,
                                   float maxHeight, bool wrap, bool richText) {
    TextLayoutResult res;
    res.pixelSize = pixelSize;
    res.lineHeight = FontMetrics::LineHeight(pixelSize);
    const float spaceW = FontMetrics::Measure(" ", pixelSize).x;
    // There is at least one line from the start, so `back()` is valid and an empty text still has
    // the height of one line.
    res.lines.emplace_back();

    auto addPiece = [&](const std::string& piece, const TextRun& style) {
        TextLine& line = res.lines.back();
        const float w = FontMetrics::Measure(piece, pixelSize).x;
        if (!line.runs.empty() && line.runs.back().tinted == style.tinted &&
            line.runs.back().color == style.color) {
            line.runs.back().text += piece;
            // The joined text is measured afresh, because its width need not equal the sum of its
            // pieces.
            line.runs.back().width = FontMetrics::Measure(line.runs.back().text, pixelSize).x;
        } else {
            line.runs.push_back(TextRun{piece, style.tinted, style.color, w});
        }
        float total = 0.f;
        for (const TextRun& r : line.runs) total += r.width;
        line.width = total;
    };

    for (const TextRun& run : ParseRuns(text, richText)) {
        size_t i = 0;
        const std::string& s = run.text;
        while (i <= s.size()) {
            if (i == s.size()) break;
            if (s[i] == '\n') {
                res.lines.emplace_back();
                ++i;
                continue;
            }
            // One word with the spaces before it.
            size_t j = i;
            while (j < s.size() && s[j] == ' ') ++j;
            // Position i is not a newline here, so k ends up past it and the loop moves on. "go
            // up" yields "go" and then "  up".
            size_t k = j;
            while (k < s.size() && s[k] != ' ' && s[k] != '\n') ++k;
            const std::string spaces = s.substr(i, j - i), word = s.substr(j, k - j);
            TextLine& line = res.lines.back();
            const float wordW = FontMetrics::Measure(word, pixelSize).x;
            const float need = line.width + spaceW * static_cast<float>(spaces.size()) + wordW;
            // Wrapping drops the spaces before the word, so the new line starts flush. A word
            // wider than the box is not split: it stands whole on its line and makes `fits` false.
            if (wrap && !line.runs.empty() && need > maxWidth + 0.5f && !word.empty()) {
                res.lines.emplace_back();
                addPiece(word, run);
            } else {
                addPiece(spaces + word, run);
            }
            i = k;
        }
    }
    for (const TextLine& l : res.lines) res.width = std::max(res.width, l.width);
    res.height = res.lineHeight * static_cast<float>(res.lines.size());
    // Allows the same half pixel of slack as the wrapping test.
    res.fits = res.width <= maxWidth + 0.5f && res.height <= maxHeight + 0.5f;
    return res;
}

// Shrinking from 18 to 9 takes at most ten builds. If even the smallest size is too large, that
// last layout is returned with `fits` false.
TextLayoutResult TextLayout::BestFit(const std::string& text, int pixelSize, int minPixelSize,
                                     float maxWidth, float maxHeight, bool wrap, bool richText) {
    TextLayoutResult res = Build(text, pixelSize, maxWidth, maxHeight, wrap, richText);
    for (int s = pixelSize - 1; !res.fits && s >= std::max(minPixelSize, 1); --s)
        res = Build(text, s, maxWidth, maxHeight, wrap, richText);
    return res;
}

}  // namespace engine::ui
