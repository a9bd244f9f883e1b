// One line per frame for measurements (--frame-log FILE): the frame number and the wall
// microseconds of its simulation, of drawing the interface and of drawing the rest (the world
// and presenting). Headless frames draw nothing, so their two drawing columns read 0.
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
