#include "engine/storage/Store.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore> g_store;
std::string g_path;  // file of g_store when it is a SqliteStore

void Replace(std::unique_ptr<KeyValueStore> store, std::string path) {
    g_store.reset();  // close the old file before another one is opened in its place
    g_store = std::move(store);
    g_path = std::move(path);
}

}  // namespace

KeyValueStore& Store::Get() {
    if (!g_store) Replace(std::make_unique<MemoryStore>(), "");
    return *g_store;
}

bool Store::Open(const std::string& dataDir) {
    const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    if (dir.empty()) {
        Log::Warning("storage: no data directory (neither XDG_DATA_HOME nor HOME is set); "
                     "nothing will be saved");
        UseMemory();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Warning("storage: could not create data directory '" + dir + "': " + ec.message() +
                     "; nothing will be saved");
        UseMemory();
        return false;
    }
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    g_store.reset();  // never two connections of this process on the same file
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
    if (!store) {
        Log::Warning("storage: using a memory store; nothing will be saved");
        UseMemory();
        return false;
    }
    Log::Info("storage: opened '" + path + "'");
    Replace(std::move(store), path);
    return true;
}

void Store::UseMemory() { Replace(std::make_unique<MemoryStore>(), ""); }

void Store::Use(std::unique_ptr<KeyValueStore> store) { Replace(std::move(store), ""); }

void Store::Close() { Replace(nullptr, ""); }

bool Store::IsPersistent() { return g_store != nullptr && !g_path.empty(); }

std::string Store::FilePath() { return g_store ? g_path : std::string(); }

std::string Store::DefaultDataDir() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "zorvat").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "zorvat").string();
    return "";
}

}  // namespace engine
