/*
 * Builds an SVG image as text in one output stream, each call appending its elements at once. The
 * constructor opens the document and paints the background, AddPanel draws a plot area and returns
 * the scale that maps values to pixels, and the drawing calls that take a Panel use that scale.
 * Later elements cover earlier ones, so a panel has to be added before its lines and markers.
 * Finish closes the document and returns the text.
 */
#include "tools/balance/Svg.h"

#include <cmath>
#include <cstdio>

namespace Zorvat::Balance {

// Rounds to a set number of decimals: Fixed(12.34, 1) gives "12.3" and Fixed(12.34, 0) gives "12".
std::string Svg::Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Replaces the characters that would open a tag or an entity, so "a<b" becomes "a&lt;b". Quotes
// stay as they are, which suits text between tags but not attribute values.
std::string Svg::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

Svg::Svg(int width, int height, const std::string& title) {
    out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
         << height << "\" viewBox=\"0 0 " << width << " " << height
         << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
         << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
         << "\" fill=\"#ffffff\"/>\n";
    Text(16, 22, title, 15);
}

Svg::Panel Svg::AddPanel(double x, double y, double w, double h, double xMax, double yMax,
                         double xStep, double yStep, const std::string& title,
                         const std::string& xName, const std::string& yName) {
    // A maximum of zero or less becomes 1, because Panel::X and Panel::Y divide by it; a chart
    // without data still gets its axes.
    Panel p{x, y, w, h, xMax > 0 ? xMax : 1, yMax > 0 ? yMax : 1};
    out_ << "<rect x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" width=\"" << Fixed(w, 1)
         << "\" height=\"" << Fixed(h, 1) << "\" fill=\"#f7f7f7\" stroke=\"#888888\"/>\n";
    // The slack keeps the last grid line when the sum of steps drifts: 0.1 added three times is
    // slightly more than 0.3. Both steps have to be positive or the loops would not end.
    for (double v = 0; v <= p.xMax + 1e-9; v += xStep) {
        out_ << "<line x1=\"" << Fixed(p.X(v), 1) << "\" y1=\"" << Fixed(y, 1) << "\" x2=\""
             << Fixed(p.X(v), 1) << "\" y2=\"" << Fixed(y + h + 3, 1)
             << "\" stroke=\"#dddddd\" stroke-width=\"1\"/>\n";
        Text(p.X(v), y + h + 14, Fixed(v, 0), 9, "middle", "#555");
    }
    // SVG's y grows downwards, so Panel::Y flips it: with y 40, h 200 and yMax 100, the value 25
    // lands at 40 + 200 - 50 = 190.
    for (double v = 0; v <= p.yMax + 1e-9; v += yStep) {
        out_ << "<line x1=\"" << Fixed(x - 3, 1) << "\" y1=\"" << Fixed(p.Y(v), 1) << "\" x2=\""
             << Fixed(x + w, 1) << "\" y2=\"" << Fixed(p.Y(v), 1)
             << "\" stroke=\"#dddddd\" stroke-width=\"1\"/>\n";
        // Steps below 1 need a decimal, or 0.2 and 0.4 would both be labelled 0.
        Text(x - 5, p.Y(v) + 3, yStep < 1 ? Fixed(v, 1) : Fixed(v, 0), 9, "end", "#555");
    }
    Text(x, y - 6, title, 12);
    Text(x + w, y + h + 26, xName, 9, "end", "#555");
    Text(x + 2, y + 10, yName, 9, "start", "#555");
    return p;
}

void Svg::Polyline(const Panel& p, const std::vector<std::pair<double, double>>& points,
                   const Series& s) {
    if (points.empty()) return;
    out_ << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"1.6\"";
    if (s.dashed) out_ << " stroke-dasharray=\"5,3\"";
    out_ << " points=\"";
    // Points are joined in the order given and are not clipped, so a value above yMax is drawn
    // above the panel.
    for (const auto& [x, y] : points) out_ << Fixed(p.X(x), 1) << "," << Fixed(p.Y(y), 1) << " ";
    out_ << "\"/>\n";
}

void Svg::Cross(const Panel& p, double x, double y, const std::string& colour) {
    // The arm length is in pixels, so crosses look the same size in panels of any scale.
    const double cx = p.X(x), cy = p.Y(y), r = 3.5;
    out_ << "<path d=\"M" << Fixed(cx - r, 1) << " " << Fixed(cy - r, 1) << " L" << Fixed(cx + r, 1)
         << " " << Fixed(cy + r, 1) << " M" << Fixed(cx - r, 1) << " " << Fixed(cy + r, 1) << " L"
         << Fixed(cx + r, 1) << " " << Fixed(cy - r, 1) << "\" stroke=\"" << colour
         << "\" stroke-width=\"1.6\" fill=\"none\"/>\n";
}

void Svg::HLine(const Panel& p, double y, const std::string& colour, const std::string& label) {
    out_ << "<line x1=\"" << Fixed(p.x, 1) << "\" y1=\"" << Fixed(p.Y(y), 1) << "\" x2=\""
         << Fixed(p.x + p.w, 1) << "\" y2=\"" << Fixed(p.Y(y), 1) << "\" stroke=\"" << colour
         << "\" stroke-width=\"1\" stroke-dasharray=\"2,2\"/>\n";
    Text(p.x + p.w - 2, p.Y(y) - 3, label, 9, "end", colour);
}

void Svg::Legend(double x, double y, const std::vector<Series>& series) {
    for (const Series& s : series) {
        out_ << "<line x1=\"" << Fixed(x, 1) << "\" y1=\"" << Fixed(y - 4, 1) << "\" x2=\""
             << Fixed(x + 22, 1) << "\" y2=\"" << Fixed(y - 4, 1) << "\" stroke=\"" << s.colour
             << "\" stroke-width=\"2\"" << (s.dashed ? " stroke-dasharray=\"5,3\"" : "") << "/>\n";
        Text(x + 27, y, s.label, 11);
        // Moves on by an estimate of the label's width, as no font is measured: "Easy" takes 40 +
        // 7 * 4 = 68 pixels, sample and gap included.
        x += 40 + 7.0 * static_cast<double>(s.label.size());
    }
}

// Takes pixels, not panel values; the white outline sets neighbouring cells apart.
void Svg::Rect(double x, double y, double w, double h, const std::string& fill) {
    out_ << "<rect x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" width=\"" << Fixed(w, 1)
         << "\" height=\"" << Fixed(h, 1) << "\" fill=\"" << fill << "\" stroke=\"#ffffff\"/>\n";
}

void Svg::Text(double x, double y, const std::string& text, int size, const std::string& anchor,
               const std::string& colour) {
    out_ << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" font-size=\"" << size
         << "\" fill=\"" << colour << "\"";
    // "start" is SVG's default anchor and is left out to keep the file short.
    if (anchor != "start") out_ << " text-anchor=\"" << anchor << "\"";
    out_ << ">" << Escape(text) << "</text>\n";
}

// Call it once, after the last shape: it appends the closing tag to the same stream it returns.
std::string Svg::Finish() {
    out_ << "</svg>\n";
    return out_.str();
}

}  // namespace Zorvat::Balance
