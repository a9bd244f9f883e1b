// Number formatting shared by the combat-log lines.
#pragma once
#include <string>

namespace Zorvat {

// The shortest text that reads back as the same float: 12.5 → "12.5", 10 → "10".
std::string FormatFloat(float value);

}  // namespace Zorvat
