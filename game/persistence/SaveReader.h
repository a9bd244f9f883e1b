// Checked reads of a saved match: a store written by another version may miss keys, hold a
// key with another type or a value out of range. Each read falls back or clamps, and notes
// what it dropped; Report writes all the notes as one engine-log line.
#pragma once
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace Zorvat {

class SaveReader {
  public:
    explicit SaveReader(const engine::KeyValueStore& store) : store_(store) {}

    bool Has(const std::string& key) const { return store_.HasKey(key); }
    // The integer under key, def when it is absent or not an integer, clamped to [lo, hi].
    int Int(const std::string& key, int def, int lo, int hi);
    // The float under key (an integer is taken as its value), def when absent, not a number
    // or of another type, clamped to [lo, hi].
    float Float(const std::string& key, float def, float lo, float hi);
    // An integer that must lie in [lo, hi]: nothing (false) when absent, wrong or outside.
    bool IntInRange(const std::string& key, int lo, int hi, int* out);

    void Note(std::string what) { notes_.push_back(std::move(what)); }
    const std::vector<std::string>& Notes() const { return notes_; }
    // One warning line naming everything that was dropped or clamped; nothing when all was read.
    void Report(const std::string& what) const;

  private:
    const engine::KeyValueStore& store_;
    std::vector<std::string> notes_;
};

}  // namespace Zorvat
