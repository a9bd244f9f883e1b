// "The" persistent key-value store of the process, for game code:
//     engine::Store::Get().SetInt("SaveExist", 1);
// The app opens the store file at start-up (Store::Open with the --data-dir value, or with
// nothing for the default location). When nothing was opened, Get() falls back to an empty
// MemoryStore, so headless tests never touch the disk.
//
// Main thread only. Open, UseMemory and Close replace the store: references from an earlier
// Get() must not be kept across them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Store {
  public:
    static constexpr const char* kFileName = "store.db";

    static KeyValueStore& Get();

    // Opens dataDir/store.db (dataDir empty: DefaultDataDir()), creating missing directories.
    // On failure logs a warning, tells the problem handler once, uses a MemoryStore and returns
    // false. A store file that is readable but may not be written is copied into that memory
    // store, so the run plays with the player's data and only the saving is lost.
    static bool Open(const std::string& dataDir = "");
    // What the last Open could not do, for the player ("" when it opened a file).
    static const std::string& Problem();
    // Called with a sentence for the player when the saved data cannot be opened or written
    // (the app prints it; the message display can show it). Kept across Open and Close.
    static void SetProblemHandler(std::function<void(const std::string&)> handler);
    static void UseMemory();  // a fresh, empty MemoryStore
    // Puts a given store in place (tests: a store that fails on purpose).
    static void Use(std::unique_ptr<KeyValueStore> store);
    static void Close();      // closes the current store; Get() then falls back to memory

    static bool IsPersistent();     // a store file is open
    static std::string FilePath();  // path of the open store file, "" for memory

    // $XDG_DATA_HOME/zorvat when XDG_DATA_HOME is set to an absolute path, else
    // $HOME/.local/share/zorvat; "" when neither is known.
    static std::string DefaultDataDir();
};

}  // namespace engine
