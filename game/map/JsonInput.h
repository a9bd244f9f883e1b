// Reading JSON that comes from outside the program (map files, scenario scripts): bounded in
// size and depth, and errors that say where the text went wrong.
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Zorvat {

// Reads a whole regular file of at most maxBytes. A FIFO, a device or a directory is refused
// without being read (a FIFO would block, /dev/zero never ends). On failure returns nothing and
// `error` says why (without the path; the caller names the file).
std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string* error);

// Parses `text` as JSON nested at most maxDepth arrays and objects deep. On failure returns
// nothing and `error` gives the line and column where parsing stopped and what was expected,
// e.g. "line 3, column 14: syntax error while parsing object - unexpected end of input;
// expected string literal".
std::optional<nlohmann::json> ParseJsonText(const std::string& text, int maxDepth,
                                            std::string* error);

// Input quoted in a message, cut to about 80 characters with "..." so that a huge bad value
// does not flood the terminal.
std::string CutForMessage(const std::string& text, size_t maxChars = 80);

}  // namespace Zorvat
