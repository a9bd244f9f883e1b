/*
 * Reads numbers from a key-value store and turns whatever does not fit into a usable value plus a
 * note. Each read checks the type under the key first, then the value, then the range. Int and
 * Float always give the caller a number, while IntInRange refuses so that the caller can drop the
 * item. Notes pile up in the reader until Report writes them, so Report belongs after the last
 * read.
 */
#include "game/persistence/SaveReader.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Zorvat {
namespace {
constexpr size_t kMaxNotesShown = 12;

const char* TypeName(engine::ValueType t) {
    switch (t) {
        case engine::ValueType::Int:
            return "an integer";
        case engine::ValueType::Float:
            return "a float";
        case engine::ValueType::String:
            return "a string";
    }
    return "?";
}
}  // namespace

// The default is returned as it is, without clamping, so a caller may pass one outside [lo, hi] to
// recognise a missing key. A stored 7 read with bounds 0 and 4 comes back as 4, with a note.
int SaveReader::Int(const std::string& key, int def, int lo, int hi) {
    const auto type = store_.TypeOf(key);
    if (!type) {
        Note(key + " missing");
        return def;
    }
    if (*type != engine::ValueType::Int) {
        Note(key + " is " + TypeName(*type) + ", not an integer");
        return def;
    }
    const int v = store_.GetInt(key, def);
    const int c = std::clamp(v, lo, hi);
    if (c != v) Note(key + " " + std::to_string(v) + " clamped to " + std::to_string(c));
    return c;
}

float SaveReader::Float(const std::string& key, float def, float lo, float hi) {
    const auto type = store_.TypeOf(key);
    if (!type) {
        Note(key + " missing");
        return def;
    }
    float v = def;
    if (*type == engine::ValueType::Float) {
        v = store_.GetFloat(key, def);
    } else if (*type == engine::ValueType::Int) {
        v = static_cast<float>(store_.GetInt(key, 0));
    } else {
        Note(key + " is " + TypeName(*type) + ", not a float");
        return def;
    }
    // This must come before the clamp: comparisons with NaN are false, so clamp would let it
    // through, and an infinity would pass as a bound.
    if (!std::isfinite(v)) {
        Note(key + " is not a finite number");
        return def;
    }
    const float c = std::clamp(v, lo, hi);
    if (c != v) Note(key + " " + std::to_string(v) + " clamped to " + std::to_string(c));
    return c;
}

// The output is left untouched whenever this returns false.
bool SaveReader::IntInRange(const std::string& key, int lo, int hi, int* out) {
    const auto type = store_.TypeOf(key);
    if (!type) {
        Note(key + " missing");
        return false;
    }
    if (*type != engine::ValueType::Int) {
        Note(key + " is " + TypeName(*type) + ", not an integer");
        return false;
    }
    const int v = store_.GetInt(key, 0);
    if (v < lo || v > hi) {
        Note(key + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
             std::to_string(hi));
        return false;
    }
    *out = v;
    return true;
}

void SaveReader::Report(const std::string& what) const {
    if (notes_.empty()) return;
    std::string line = what + ": dropped or clamped " + std::to_string(notes_.size()) +
                       (notes_.size() == 1 ? " value: " : " values: ");
    for (size_t i = 0; i < notes_.size() && i < kMaxNotesShown; ++i) {
        if (i) line += "; ";
        line += notes_[i];
    }
    // With 15 notes, the first 12 are listed and the line ends in "and 3 more".
    if (notes_.size() > kMaxNotesShown)
        line += "; and " + std::to_string(notes_.size() - kMaxNotesShown) + " more";
    engine::Log::Warning(line);
}

}  // namespace Zorvat
