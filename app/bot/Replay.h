// Replay files: the set-up of a match, then every command with its frame, the checksum at
// every cleared wave, and an end record. Format in docs/replays.md.
#pragma once
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"
#include "game/content/MatchSession.h"

namespace Zorvat::App {

inline constexpr int kReplayVersion = 1;

struct WaveCheck {
    int wave = 0;
    int64_t frame = 0;
    std::string checksum;
};

struct ReplayFile {
    MatchChoice choice;
    std::string bot;  // the strategy that played, or "" for a person
    std::vector<engine::Command> commands;
    std::vector<WaveCheck> waves;
    int64_t frames = 0;  // the frames the recorded match ran; a replay stops there
};

// Reads and checks a whole replay; on a bad file returns none with a message naming the file
// and the line.
std::optional<ReplayFile> ReadReplay(const std::string& path, std::string* error);
// The same for a replay's text; `name` stands for the file in the messages.
std::optional<ReplayFile> ParseReplay(const std::string& text, const std::string& name,
                                      std::string* error);

// Writes a replay as the match goes: the header at once, then a line per command and per wave.
class ReplayWriter {
  public:
    bool Open(const std::string& path, const MatchChoice& choice, const std::string& bot,
              std::string* error);
    void Command(const engine::Command& c);
    void Wave(const WaveCheck& w);
    // The end record; a file without it is refused as cut short.
    void Close(int64_t frames);

  private:
    std::ofstream out_;
    int commands_ = 0, waves_ = 0;
};

// Names of the map, mode and difficulty as the files and the command line spell them.
std::string MapNameOf(int mapIndex);
std::optional<int> MapIndexByName(const std::string& name);

}  // namespace Zorvat::App
