/*
 * Holds the single current store of the process and decides whether it lives in a file or in
 * memory. Open tries the file first and puts a MemoryStore in place when that fails, so callers of
 * Get have a working store either way. Every change of store goes through Replace, which keeps
 * g_store and g_path in step.
 */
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
std::string g_problem;
std::function<void(const std::string&)> g_handler;

// Returns false in all cases so that Open can end with it. The text is stored before the handler
// runs, so the handler can already call Problem.
bool Unusable(const std::string& problem) {
    g_problem = problem;
    Log::Warning("storage: " + problem);
    if (g_handler) g_handler(problem);
    return false;
}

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
    g_problem.clear();
    const std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    if (dir.empty()) {
        UseMemory();
        return Unusable(
            "no folder for the saved data (neither XDG_DATA_HOME nor HOME is set); nothing will "
            "be saved");
    }
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        UseMemory();
        return Unusable("the folder for the saved data '" + dir + "' cannot be made (" +
                        ec.message() + "); nothing will be saved");
    }
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    g_store.reset();  // never two connections of this process on the same file
    SqliteStore::OpenFailure failure;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, SqliteStore::Options{}, &failure);
    if (!store) {
        auto memory = std::make_unique<MemoryStore>();
        if (failure.readable) {
            if (auto rows = SqliteStore::ReadAll(path)) {
                for (const auto& [key, value] : *rows) {
                    if (const int* i = std::get_if<int>(&value))
                        memory->SetInt(key, *i);
                    else if (const float* f = std::get_if<float>(&value))
                        memory->SetFloat(key, *f);
                    else
                        memory->SetString(key, std::get<std::string>(value));
                }
            }
        }
        // The memory store is in place before the handler is told, so a handler that calls Get
        // sees the copied values.
        Replace(std::move(memory), "");
        return Unusable(failure.message);
    }
    Log::Info("storage: opened '" + path + "'");
    // g_handler is looked up at the time of the call, so a handler set after Open is used too.
    // Problem keeps reporting on Open alone.
    store->onProblem = [](const std::string& problem) {
        if (g_handler) g_handler(problem);
    };
    Replace(std::move(store), path);
    return true;
}

const std::string& Store::Problem() {
    return g_problem;
}

void Store::SetProblemHandler(std::function<void(const std::string&)> handler) {
    g_handler = std::move(handler);
}

// The path stays empty whatever kind of store is given, so IsPersistent answers false for it.
void Store::Use(std::unique_ptr<KeyValueStore> store) {
    Replace(std::move(store), "");
}

void Store::UseMemory() {
    Replace(std::make_unique<MemoryStore>(), "");
}

void Store::Close() {
    Replace(nullptr, "");
}

bool Store::IsPersistent() {
    return g_store != nullptr && !g_path.empty();
}

std::string Store::FilePath() {
    return g_store ? g_path : std::string();
}

std::string Store::DefaultDataDir() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored: with XDG_DATA_HOME=data and HOME=/home/u the result is
    // /home/u/.local/share/zorvat.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "zorvat").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "zorvat").string();
    return "";
}

}  // namespace engine
