// The server's checks on a submission: every rule refuses with a reason; names are cleaned.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "tools/leaderboard-server/Submission.h"

using Leaderboard::CheckSubmission;
using Leaderboard::CleanName;
using Leaderboard::ParseForm;
using Leaderboard::Submission;

namespace {

const std::set<std::string> kVersions = {"1.9.8.1"};

// Returns a fresh map on each call, so a test can spoil one field and know that the refusal comes
// from that field.
std::map<std::string, std::string> Good() {
    return {{"Name", "Ana"},      {"Score", "4200"}, {"Wave", "31"}, {"Duration", "1800"},
            {"Difficulty", "-1"}, {"Map", "4"},      {"Mode", "1"},  {"Version", "1.9.8.1"}};
}

TEST(SubmissionTest, AGoodSubmissionIsTakenAsSent) {
    auto r = CheckSubmission(Good(), kVersions);
    // The reason is read from the variant only when the assertion fails, which is when it holds
    // the string.
    ASSERT_TRUE(std::holds_alternative<Submission>(r)) << std::get<std::string>(r);
    const auto& s = std::get<Submission>(r);
    EXPECT_EQ(s.name, "Ana");
    EXPECT_EQ(s.score, 4200);
    EXPECT_EQ(s.wave, 31);
    EXPECT_EQ(s.duration, 1800);
    EXPECT_EQ(s.difficulty, -1);
    EXPECT_EQ(s.map, 4);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.version, "1.9.8.1");
}

TEST(SubmissionTest, EveryRuleRefusesWithItsReason) {
    struct Case {
        const char* field;
        const char* value;  // nullptr: leave the field out
        // A part of the reason, so the rest of the wording can change without breaking the test.
        const char* reasonHas;
    };
    // Many numbers lie one step past a limit, such as wave 0 and 10001. The twenty nines overflow
    // 64 bits, so overflow must be refused and not wrapped. The byte sequences are a wrong second
    // byte, a slash encoded in two bytes, a surrogate and a character cut short.
    const std::vector<Case> cases = {
        {"Name", nullptr, "missing field Name"},
        {"Version", nullptr, "missing field Version"},
        {"Score", "-1", "Score"},
        {"Score", "1000000001", "Score"},
        {"Score", "12.5", "Score"},
        {"Score", "", "Score"},
        {"Score", " 5", "Score"},
        {"Score", "99999999999999999999", "Score"},
        {"Wave", "0", "Wave"},
        {"Wave", "10001", "Wave"},
        {"Difficulty", "-2", "Difficulty"},
        {"Difficulty", "4", "Difficulty"},
        {"Map", "5", "Map"},
        {"Mode", "2", "Mode"},
        {"Duration", "10000001", "Duration"},
        {"Duration", "-1", "Duration"},
        {"Version", "1.9.8.0", "Version"},
        {"Name", "abcdefghijklmnopqrstuvwxy", "24"},  // 25 characters
        {"Name", "bad \xC3\x28 utf8", "UTF-8"},
        {"Name", "overlong \xC0\xAF", "UTF-8"},
        {"Name", "surrogate \xED\xA0\x80", "UTF-8"},
        {"Name", "cut \xE2\x82", "UTF-8"},
    };
    for (const Case& c : cases) {
        // A null pointer can't be made into a string, so the left-out field is traced as "(none)".
        SCOPED_TRACE(std::string(c.field) + "=" + (c.value ? c.value : "(none)"));
        auto fields = Good();
        // An empty value and a missing field are different cases: "" is sent as it is, null
        // removes the key.
        if (c.value)
            fields[c.field] = c.value;
        else
            fields.erase(c.field);
        auto r = CheckSubmission(fields, kVersions);
        // Must stop here if the submission was accepted, because reading the string from the
        // variant would then throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        EXPECT_NE(std::get<std::string>(r).find(c.reasonHas), std::string::npos)
            << std::get<std::string>(r);
    }
    // The limits themselves are in range.
    auto edges = Good();
    edges["Score"] = "1000000000";
    edges["Wave"] = "10000";
    edges["Duration"] = "0";
    // Good() already covers the opposite ends of three ranges: difficulty -1, map 4 and mode 1.
    edges["Difficulty"] = "3";
    edges["Map"] = "0";
    edges["Mode"] = "0";
    EXPECT_TRUE(std::holds_alternative<Submission>(CheckSubmission(edges, kVersions)));
}

TEST(SubmissionTest, NamesLoseColonsAndLineBreaksAndCountCharactersNotBytes) {
    struct Case {
        std::string in;
        // nullopt means the name is refused, not cleaned.
        std::optional<std::string> out;
    };
    // Length is counted in characters after cleaning: 24 letters plus three colons pass, and so
    // does an accented letter with 23 others, though it takes 25 bytes. The last case passes its
    // length because the string would otherwise end at the zero byte.
    const std::vector<Case> cases = {
        {"A:n\na\r", "Ana"},
        {"tab\there\x7f", "tabhere"},
        {"line\xE2\x80\xA8sep", "linesep"},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAE", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAE"},
        {std::string(24, 'x'), std::string(24, 'x')},
        {std::string(24, 'x') + ":::", std::string(24, 'x')},  // 24 once cleaned
        {"\xC3\xA9" + std::string(23, 'x'), "\xC3\xA9" + std::string(23, 'x')},
        {std::string(25, 'x'), std::nullopt},
        {std::string("a\0b", 3), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CleanName(c.in), c.out);
    }
    auto fields = Good();
    // Cleaning leaves nothing of this name, yet the submission is accepted under a placeholder.
    fields["Name"] = ":\n:";
    EXPECT_EQ(std::get<Submission>(CheckSubmission(fields, kVersions)).name, "(None)");
}

TEST(SubmissionTest, FormBodiesDecodeAndRefuseDuplicatesAndBadEscapes) {
    std::string error;
    // The encoded ampersand must not split the pair, so pairs are split before they are decoded.
    // The empty piece between two ampersands is ignored, and a key without an equals sign gets an
    // empty value.
    auto f = ParseForm("Name=A%26B+C%3A&Score=5&&Empty=&Flag", &error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->at("Name"), "A&B C:");
    EXPECT_EQ(f->at("Score"), "5");
    EXPECT_EQ(f->at("Empty"), "");
    EXPECT_EQ(f->at("Flag"), "");
    // A repeated field is refused, so neither value silently wins.
    EXPECT_FALSE(ParseForm("Score=5&Score=6", &error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    // An escape needs two hex digits: G is not one, and the next body ends after a single digit.
    EXPECT_FALSE(ParseForm("Name=%G1", &error));
    EXPECT_FALSE(ParseForm("Name=%4", &error));
}

}  // namespace
