// Replay files: what is written reads back the same; damaged files and files of another
// version are refused with the line and the problem.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/bot/Replay.h"

namespace {
namespace fs = std::filesystem;
using Zorvat::App::ReadReplay;

// Gives each test a new temporary folder, removed with its contents afterwards. The tests either
// write a replay with ReplayWriter or put together its text by hand through Write, then read it
// with ReadReplay, which returns an empty optional and fills the error string when it refuses a
// file. A replay is one JSON record per line: a header, then commands and waves in frame order,
// then an end record with their counts. The handmade files mostly share one good header, so that
// only the record under test is wrong.
struct ReplayFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zorvat-replay-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. A second call with the same name replaces the file.
        std::ofstream(p) << text;
        return p.string();
    }
};

const std::string kHeader =
    R"({"format":"zorvat-replay","version":1,"map":"lava","mode":"Express","difficulty":"Hard","chaos":true,"random":false,"rush":true,"seed":42,"bot":"builder"})";
}  // namespace

// Sends a match's choices, two commands and a wave through the writer and back through the reader.
// The values set differ from one another, so fields that were swapped would show.
TEST_F(ReplayFiles, WrittenFileReadsBack) {
    const std::string path = (dir / "a.zr").string();
    Zorvat::MatchChoice c;
    c.mapIndex = 3;
    c.mode = Zorvat::_GameMode::Express;
    c.difficulty = 4;
    c.rush = true;
    c.seed = 99;
    {
        // The inner scope destroys the writer before the file is read.
        Zorvat::App::ReplayWriter w;
        ASSERT_TRUE(w.Open(path, c, "elementalist", nullptr));
        // The braces build JSON: pairs that begin with a string become an object, the rest become
        // arrays, which gives {"id":1,"points":[[1.5,-2.25]]}.
        w.Command({12, "build", {{"id", 1}, {"points", {{1.5, -2.25}}}}});
        // Waves are numbered from 1, and the frames 12, 400, 401 and 900 only rise, as the reader
        // demands.
        w.Wave({1, 400, "00112233445566ff"});
        w.Command({401, "nextWave"});
        w.Close(900);
    }
    std::string error;
    auto r = ReadReplay(path, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->choice.mapIndex, 3);
    EXPECT_EQ(r->choice.mode, Zorvat::_GameMode::Express);
    EXPECT_EQ(r->choice.difficulty, 4);
    EXPECT_TRUE(r->choice.rush);
    // Never set above, so this checks that a choice left at its default is written and read as
    // false.
    EXPECT_FALSE(r->choice.chaos);
    EXPECT_EQ(r->choice.seed, 99u);
    EXPECT_EQ(r->bot, "elementalist");
    ASSERT_EQ(r->commands.size(), 2u);
    EXPECT_EQ(r->commands[0].frame, 12);
    // Compared exactly, which is sound because -2.25 has an exact binary form.
    EXPECT_EQ(r->commands[0].args["points"][0][1], -2.25);
    EXPECT_EQ(r->commands[1].name, "nextWave");
    ASSERT_EQ(r->waves.size(), 1u);
    EXPECT_EQ(r->waves[0].checksum, "00112233445566ff");
}

// Each case is a whole file with one fault and a piece of the error it must give. Faults in a
// record carry its line number; a file that is empty, cut short or miscounted is refused as a
// whole, without one.
TEST_F(ReplayFiles, BadFilesAreRefusedWithTheirLine) {
    // Counts no commands and no waves. Several cases put it after a bad command all the same: the
    // bad line has to be reported first, before the counts are compared. Only "counts differ" has
    // a good command in front of it, so there the mismatch, 0 against 1, is the error.
    const std::string end = R"({"end":true,"frames":10,"commands":0,"waves":0})";
    // A raw string does not turn \n into a line break, so each record is followed by an ordinary
    // "\n" literal, which the compiler joins to it.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "is empty"},
        {"not json", "hello\n", "line 1: not valid JSON"},
        {"other format",
         R"({"format":"movie","version":1})"
         "\n",
         "line 1: not a replay file"},
        {"other version",
         R"({"format":"zorvat-replay","version":2,"map":"grove"})"
         "\n" +
             end + "\n",
         "line 1: replay version 2 is not supported (this game reads version 1)"},
        {"field missing",
         R"({"format":"zorvat-replay","version":1,"map":"grove","mode":"Classic"})"
         "\n",
         "line 1: field \"difficulty\" is missing"},
        {"unknown map",
         R"({"format":"zorvat-replay","version":1,"map":"../x","mode":"Classic","difficulty":"Easy","chaos":false,"random":false,"rush":false,"seed":1,"bot":""})"
         "\n",
         "line 1: unknown map \"../x\""},
        {"cut short",
         kHeader + "\n" +
             R"({"frame":3,"command":"nextWave"})"
             "\n",
         "is cut short (no end record)"},
        {"truncated line",
         kHeader + "\n" +
             R"({"frame":3,"comm)"
             "\n" +
             end + "\n",
         "line 2: not valid JSON"},
        {"backwards",
         kHeader + "\n" +
             R"({"frame":9,"command":"nextWave"})"
             "\n" +
             R"({"frame":3,"command":"pause"})"
             "\n" +
             end + "\n",
         "line 3: frames go backwards"},
        {"unknown command",
         kHeader + "\n" +
             R"({"frame":3,"command":"cheat"})"
             "\n" +
             end + "\n",
         "line 2: unknown command \"cheat\""},
        {"wrong type",
         kHeader + "\n" +
             R"({"frame":"3","command":"pause"})"
             "\n" +
             end + "\n",
         "line 2: field \"frame\" has the wrong type"},
        {"frame beyond any whole number",
         kHeader + "\n" +
             R"({"frame":1.7e90,"command":"pause"})"
             "\n" +
             end + "\n",
         "line 2: field \"frame\" must be a whole number in range"},
        {"fractional frame",
         kHeader + "\n" +
             R"({"frame":2.5,"command":"pause"})"
             "\n" +
             end + "\n",
         "line 2: field \"frame\" must be a whole number in range"},
        {"negative seed",
         R"({"format":"zorvat-replay","version":1,"map":"grove","mode":"Classic","difficulty":"Easy","chaos":false,"random":false,"rush":false,"seed":-1,"bot":""})"
         "\n",
         "line 1: field \"seed\" must be a whole number in range"},
        {"counts differ",
         kHeader + "\n" +
             R"({"frame":3,"command":"pause"})"
             "\n" +
             end + "\n",
         "the end record counts 0 commands and 0 waves, the file holds 1 and 0"},
        {"an end before its last record",
         kHeader + "\n" +
             R"({"frame":30,"command":"pause"})"
             "\n" +
             R"({"end":true,"frames":10,"commands":1,"waves":0})"
             "\n",
         "line 3: the end record's frames 10 come before the last record's frame 30"},
        {"waves out of order",
         kHeader + "\n" +
             R"({"frame":3,"wave":2,"checksum":"0011223344556677"})"
             "\n" +
             R"({"end":true,"frames":10,"commands":0,"waves":1})"
             "\n",
         "line 2: wave 2 where wave 1 comes next"},
        {"after the end",
         kHeader + "\n" + end + "\n" +
             R"({"frame":30,"command":"pause"})"
             "\n",
         "line 3: records after the end record"},
    };
    // Every case writes the same file over the last one, with a fresh error string. The checks do
    // not stop the loop, so one run shows all the cases that fail.
    for (const auto& c : cases) {
        const std::string path = Write("bad.zr", c.text);
        std::string error;
        EXPECT_FALSE(ReadReplay(path, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // rfind with position 0 can match only at the start, so the message has to begin with the
        // file's path.
        EXPECT_EQ(error.rfind("replay " + path, 0), 0u) << c.name << ": names the file";
    }
}

// Every command's arguments are checked against the command table when the file is read, so a
// forged or damaged command is refused before anything runs, not found out as a divergence.
TEST_F(ReplayFiles, CommandArgumentsAreCheckedAtLoad) {
    // Counts one command, which fits every record in the table, so a refusal can come only from
    // the arguments and the good records really do pass.
    const std::string end = R"({"end":true,"frames":10,"commands":1,"waves":0})";
    // The limits are tried from both sides: id 9 is refused and 8 is read, element 17 is refused
    // and 5 is read. A sale needs one of its target lists to be present, but the list may be
    // empty.
    const struct {
        const char* record;
        const char* message;  // "" : the record is a good one
    } cases[] = {
        {R"({"frame":3,"command":"build","args":{"id":"six","points":[[1,2]]}})",
         R"(command "build": argument "id" is not a whole number)"},
        {R"({"frame":3,"command":"build","args":{"id":9,"points":[[1,2]]}})",
         R"(command "build": argument "id" is 9, outside 0..8)"},
        {R"({"frame":3,"command":"build","args":{"id":1,"points":"here"}})",
         R"(argument "points" is not a list of [x, z])"},
        {R"({"frame":3,"command":"build","args":{"id":1,"points":[[1,"z"]]}})",
         R"(argument "points" holds [1,"z"], not [x, z])"},
        {R"({"frame":3,"command":"build","args":{}})", R"(argument "id" is missing)"},
        {R"({"frame":3,"command":"build"})", R"(argument "id" is missing)"},
        {R"({"frame":3,"command":"summon","args":{"element":17}})",
         R"(argument "element" is 17, outside 0..5)"},
        {R"({"frame":3,"command":"combine","args":{"tower":2}})",
         R"(argument "element" is missing)"},
        {R"({"frame":3,"command":"sell","args":{}})",
         R"(one of the arguments "tower" or "towers" or "at" is needed)"},
        {R"({"frame":3,"command":"upgrade","args":{"towers":[1,"x"]}})",
         R"(argument "towers" holds "x", not an id)"},
        {R"({"frame":3,"command":"timeScale","args":{"value":500}})",
         R"(argument "value" is 500, outside 0..100)"},
        {R"({"frame":3,"command":"nextWave","args":{"wave":4}})",
         R"(argument "wave" is not one that nextWave takes)"},
        // What the interface, the bot and scripts record reads back.
        {R"({"frame":3,"command":"build","args":{"id":8,"points":[[1.5,-2.25],[3,0]]}})", ""},
        {R"({"frame":3,"command":"combine","args":{"towers":[4,0],"at":[[1,2],[3,4]],"element":5}})",
         ""},
        {R"({"frame":3,"command":"sell","args":{"towers":[],"at":[]}})", ""},
        {R"({"frame":3,"command":"timeScale","args":{"value":2.5}})", ""},
    };
    for (const auto& c : cases) {
        const std::string path = Write("args.zr", kHeader + "\n" + c.record + "\n" + end + "\n");
        std::string error;
        const bool read = ReadReplay(path, &error).has_value();
        // An empty message marks a good record, which must be read; the checks for a refusal are
        // then skipped.
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(read) << c.record << ": " << error;
            continue;
        }
        EXPECT_FALSE(read) << c.record;
        EXPECT_NE(error.find("line 2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.record << ": " << error;
    }
    // A wave record's checksum is sixteen hex digits.
    const std::string wave = R"({"frame":3,"wave":1,"checksum":"zz"})";
    std::string error;
    // The end record counts this one wave, so the checksum "zz" is the only thing left to refuse.
    EXPECT_FALSE(
        ReadReplay(Write("sum.zr", kHeader + "\n" + wave + "\n" +
                                       R"({"end":true,"frames":10,"commands":0,"waves":1})" + "\n"),
                   &error));
    EXPECT_NE(error.find("line 2: the checksum \"zz\" is not sixteen hex digits"),
              std::string::npos)
        << error;
}

// A path that exists but is a folder and a path that does not exist are refused with different
// messages, so a user can tell a wrong choice from a missing file.
TEST_F(ReplayFiles, OnlyRegularFilesAreRead) {
    std::string error;
    EXPECT_FALSE(ReadReplay(dir.string(), &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    // The same error string is used again; the check below passes only if this call replaced or
    // added to the text of the first.
    EXPECT_FALSE(ReadReplay((dir / "missing.zr").string(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}
