// One line per frame for measurements (--frame-log FILE): the frame number, the wall
// microseconds of its simulation, of drawing the interface and of drawing the rest (the world
// and presenting), and the wall microseconds since the frame before ended (0 for the first).
// Headless frames draw nothing, so their two drawing columns read 0.
#pragma once
#include <string>

namespace engine {

class FrameLog {
  public:
    // Starts writing to `path` (replacing it), a header line first; false with `error` filled
    // when the file cannot be opened.
    static bool Open(const std::string& path, std::string* error);
    static void Close();  // flushes and closes; also done at exit
    static bool IsOpen();
};

}  // namespace engine
