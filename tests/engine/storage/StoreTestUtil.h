// Helpers of the store tests: a unique temporary folder, file bytes, the engine log, the copies
// of set-aside store files.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace store_test {
namespace fs = std::filesystem;

// Owns one uniquely named folder under /tmp for the life of a test: the constructor makes it or
// throws, and the destructor deletes it with all that the test left inside.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the unique name over the six X in place, so this must be a writable
        // array.
        char tmpl[] = "/tmp/zorvat-storage-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) throw std::runtime_error("mkdtemp failed");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // Tests may have taken rights away. Each entry gets its owner rights back before the
        // iterator steps into it, since remove_all cannot empty a folder it may not read.
        for (const auto& e : fs::recursive_directory_iterator(path_, ec)) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// A file that is missing or cannot be opened gives "", the same as an empty one.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Repeatable noise: the same seed gives the same bytes. Seed 1 becomes 1103527590, and bits 16 to
// 23 of that give 198 as the first byte.
inline std::string Garbage(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s[i] = static_cast<char>(seed >> 16);
    }
    return s;
}

inline bool LogHasWarning(const std::string& needle) {
    for (const auto& line : engine::Log::Lines()) {
        if (line.level == engine::LogLevel::Warning && line.text.find(needle) != std::string::npos)
            return true;
    }
    return false;
}

// Files in dir named store.db.corrupt-YYYYmmdd-HHMMSS (optionally -N), main files only.
inline std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    // regex_match needs the whole name to fit, so a trailing -2 passes while -wal or -shm does
    // not.
    static const std::regex name(R"(store\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (std::regex_match(e.path().filename().string(), name)) out.push_back(e.path());
    }
    return out;
}

}  // namespace store_test
