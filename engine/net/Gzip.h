// gzip compression of a whole text (replays are sent compressed).
#pragma once
#include <string>

namespace engine {

std::string Gzip(const std::string& data);

}  // namespace engine
