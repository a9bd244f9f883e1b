// A small SVG writer for the balance report's charts: panels with axes, ticks and a grid,
// lines, markers, a legend with line samples. Plain shapes and attributes only (no CSS, no
// filters, no fonts beyond a generic family), so a browser and ImageMagick draw it alike.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace Zorvat::Balance {

struct Series {
    std::string label, colour;
    bool dashed = false;
};

class Svg {
  public:
    Svg(int width, int height, const std::string& title);
    // A plot area at (x, y) of w by h pixels, x from 0 to xMax, y from 0 to yMax; grid lines and
    // tick labels every xStep and yStep; the title above, the axis names beside.
    struct Panel {
        double x = 0, y = 0, w = 0, h = 0, xMax = 1, yMax = 1;
        double X(double v) const { return x + w * v / xMax; }
        double Y(double v) const { return y + h - h * v / yMax; }
    };
    Panel AddPanel(double x, double y, double w, double h, double xMax, double yMax, double xStep,
                   double yStep, const std::string& title, const std::string& xName,
                   const std::string& yName);
    void Polyline(const Panel& p, const std::vector<std::pair<double, double>>& points,
                  const Series& s);
    void Cross(const Panel& p, double x, double y, const std::string& colour);
    void HLine(const Panel& p, double y, const std::string& colour, const std::string& label);
    // A row of line samples with their labels, from (x, y).
    void Legend(double x, double y, const std::vector<Series>& series);
    void Rect(double x, double y, double w, double h, const std::string& fill);
    void Text(double x, double y, const std::string& text, int size = 11,
              const std::string& anchor = "start", const std::string& colour = "#222");
    std::string Finish();

    static std::string Fixed(double v, int digits);
    static std::string Escape(const std::string& text);

  private:
    std::ostringstream out_;
};

}  // namespace Zorvat::Balance
