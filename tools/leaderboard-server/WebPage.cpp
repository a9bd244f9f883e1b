/*
 * Answers requests for the leaderboard as an HTML page or as JSON. AnswerPage works out the mode
 * from the path or parameter, has ParsePageQuery turn the filters into numbers, fetches the rows
 * from the store and passes them to RenderPage or RenderJson. Paths it does not know go to
 * AnswerReplayPath when there is a verify queue, and get a 404 otherwise. The tables below tie
 * stored numbers to URL values and visible titles.
 */
#include "tools/leaderboard-server/WebPage.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "tools/leaderboard-server/ReplayRoutes.h"

namespace Leaderboard {
namespace {
// These spellings are the accepted query values, the option values in the form and the map names
// in the JSON. kMapTitles must keep the same order, as both are indexed by the stored map number.
constexpr const char* kMaps[] = {"grove", "lava", "ruins", "spiral", "ice"};
constexpr const char* kMapTitles[] = {"Grove", "Lava", "Ruins", "Spiral", "Ice"};
// Difficulty -1 ... 3 as stored.
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
// Same order as kDifficulties, so one index fits both. Lookups add 1 to the stored number: -1
// gives "Easy" and 2 gives "Very hard".
constexpr const char* kDifficultyTitles[] = {"Easy", "Normal", "Hard", "Very hard", "Insane"};
constexpr const char* kModes[] = {"classic", "express"};

// A number outside the table shows as "?", so an unexpected stored value does not read past the
// array.
const char* Pick(const char* const* names, int count, int index) {
    return index >= 0 && index < count ? names[index] : "?";
}

// The day in UTC, so it does not depend on the server's time zone: 86400 gives "1970-01-02". Zero
// or less gives an empty string, which leaves the table cell blank.
std::string Date(long long seconds) {
    if (seconds <= 0) return "";
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[16];
    std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
    return out;
}

// Hours appear only when there are some: 125 gives "2:05" and 3725 gives "1:02:05".
std::string Clock(int seconds) {
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(out, sizeof out, "%d:%02d", m, s);
    return out;
}

// Value and title go in without escaping, so pass only fixed text such as the tables above.
std::string Option(const std::string& value, const std::string& title, bool selected) {
    return "<option value=\"" + value + "\"" + (selected ? " selected" : "") + ">" + title +
           "</option>";
}

// Has to stay inline, because the policy header set in AnswerPage allows inline styles and would
// block a linked style sheet. On narrow screens the "wide" and "word" classes hide the date column
// and the words beside the verified marks.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:0 auto;max-width:60em;padding:0.5em;color:#222;"
    "background:#fafaf5}"
    "h1{font-size:1.4em;margin:0.3em 0}nav a{margin-right:1em}nav a.on{font-weight:bold;"
    "text-decoration:none;color:#222}"
    "form{margin:0.6em 0}select,button{font-size:1em;margin:0.2em 0.4em 0.2em 0}"
    ".wrap{overflow-x:auto}table{border-collapse:collapse;width:100%}"
    "th,td{padding:0.35em 0.5em;text-align:left;border-bottom:1px solid #ddd;white-space:nowrap}"
    "td.num,th.num{text-align:right}td.name{white-space:normal;word-break:break-word}"
    ".ok{color:#176b2c;font-weight:bold}.no{color:#888}"
    "@media (max-width:40em){body{font-size:0.85em}.wide,.word{display:none}"
    "th,td{padding:0.3em 0.25em}}";
}  // namespace

// Replaces the five characters that have meaning in HTML text and quoted attributes. Working on
// one input character at a time keeps the "&" of an inserted entity from being escaped again: "Tom
// & Jo" gives "Tom &amp; Jo". Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Turns the filter texts into the numbers that rows are stored with. An empty text or "all" leaves
// the field at its PageQuery default; other values must match a table entry exactly, including
// case. The mode is taken as given, so the caller has to pass 0 or 1.
std::optional<PageQuery> ParsePageQuery(int mode, const std::string& map,
                                        const std::string& difficulty, std::string* error) {
    PageQuery q;
    q.mode = mode;
    if (!map.empty() && map != "all") {
        // Marks "not found" until the loop sets a real index. An unknown name leaves it negative
        // and is refused, so it is not mistaken for a request for all maps.
        q.map = -1;
        for (int i = 0; i < 5; ++i)
            if (map == kMaps[i]) q.map = i;
        if (q.map < 0) {
            if (error) *error = "unknown map (grove, lava, ruins, spiral, ice or all)";
            return std::nullopt;
        }
    }
    if (!difficulty.empty() && difficulty != "all") {
        // The mark is -2 here because -1 is a real difficulty, "Easy".
        q.difficulty = -2;
        // Table position less one is the stored number: "Hard" is at 2 and becomes 1.
        for (int i = 0; i < 5; ++i)
            if (difficulty == kDifficulties[i]) q.difficulty = i - 1;
        if (q.difficulty < -1) {
            if (error) *error = "unknown difficulty (Easy, Normal, Hard, VeryHard, Insane or all)";
            return std::nullopt;
        }
    }
    return q;
}

// Builds the whole page as one string: heading and mode links, the filter form, then the table or
// a note that there are no results. The chosen filters are marked as selected, so the form shows
// what the list was filtered by.
std::string RenderPage(const PageQuery& q, const std::vector<PageRow>& rows) {
    const bool classic = q.mode == 0;
    const std::string title = classic ? "Classic" : "Express";
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Zorvat leaderboard: " +
        title + "</title><style>" + kStyle + "</style></head><body>\n";
    h += "<h1>Zorvat leaderboard: " + title + "</h1>\n<nav><a href=\"/classic\"" +
         std::string(classic ? " class=\"on\"" : "") + ">Classic</a><a href=\"/express\"" +
         std::string(classic ? "" : " class=\"on\"") + ">Express</a></nav>\n";
    // q.mode indexes the table directly, without the range check Pick makes, so it must be 0 or 1.
    // The form sends its filters back to the path of the mode being shown.
    h += "<form method=\"get\" action=\"/" + std::string(kModes[q.mode]) +
         "\"><label>Map <select name=\"map\">" + Option("all", "All maps", q.map < 0);
    for (int i = 0; i < 5; ++i) h += Option(kMaps[i], kMapTitles[i], q.map == i);
    h += "</select></label> <label>Difficulty <select name=\"difficulty\">" +
         Option("all", "All", q.difficulty < -1);
    // Option i stands for stored difficulty i - 1, the same shift as in ParsePageQuery.
    for (int i = 0; i < 5; ++i)
        h += Option(kDifficulties[i], kDifficultyTitles[i], q.difficulty == i - 1);
    h += "</select></label> <button type=\"submit\">Show</button></form>\n";
    if (rows.empty()) {
        h += "<p>No results yet.</p>\n";
    } else {
        h += "<div class=\"wrap\"><table><thead><tr><th class=\"num\">#</th><th>Name</th>"
             "<th class=\"num\">Score</th><th class=\"num\">" +
             std::string(classic ? "Wave" : "Time") +
             "</th><th>Map</th><th>Difficulty</th><th class=\"wide\">Date</th>"
             "<th>&#10003;<span class=\"word\"> Verified</span></th><th>Replay</th></tr>"
             "</thead>\n<tbody>\n";
        // The rank is just the position in rows, so the order comes from the store, and equal
        // scores still get different ranks.
        int rank = 0;
        for (const PageRow& p : rows) {
            const ListRow& r = p.row;
            // The name is the only free text in a row and goes through EscapeHtml; the other cells
            // are built from numbers, flags and fixed tables. The bdi element keeps a
            // right-to-left name from reordering the cells around it. The fourth column shows the
            // wave in Classic and the play time in Express.
            h += "<tr><td class=\"num\">" + std::to_string(++rank) +
                 "</td><td class=\"name\"><bdi>" + EscapeHtml(r.name) +
                 "</bdi></td><td class=\"num\">" + std::to_string(r.score) +
                 "</td><td class=\"num\">" +
                 (classic ? std::to_string(r.wave) : Clock(r.duration)) + "</td><td>" +
                 Pick(kMapTitles, 5, r.map) + "</td><td>" +
                 Pick(kDifficultyTitles, 5, r.difficulty + 1) + "</td><td class=\"wide\">" +
                 Date(p.submitted) + "</td><td>" +
                 (p.verified ? "<span class=\"ok\" title=\"verified by playing its replay\">"
                               "&#10003;<span class=\"word\"> verified</span></span>"
                             : "<span class=\"no\">&ndash;<span class=\"word\"> "
                               "unverified</span></span>") +
                 "</td><td>" +
                 (p.hasReplay ? "<a href=\"/replays/" + std::to_string(p.id) + ".zr\">replay</a>"
                              : std::string()) +
                 "</td></tr>\n";
        }
        h += "</tbody></table></div>\n";
    }
    h += "<p class=\"no\">A verified result was played again on this server from its replay and "
         "matched what was submitted.</p>\n</body></html>\n";
    return h;
}

// Gives the same rows and ranks as the page, but with both wave and duration in either mode and
// with the table spellings in place of titles. A row without a replay has null for its link.
std::string RenderJson(const PageQuery& q, const std::vector<PageRow>& rows) {
    using Json = nlohmann::json;
    Json entries = Json::array();
    int rank = 0;
    for (const PageRow& p : rows) {
        const ListRow& r = p.row;
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list, not an array.
        entries.push_back(
            {{"rank", ++rank},
             {"name", r.name},
             {"score", r.score},
             {"wave", r.wave},
             {"duration", r.duration},
             {"map", Pick(kMaps, 5, r.map)},
             {"difficulty", Pick(kDifficulties, 5, r.difficulty + 1)},
             {"submitted", Date(p.submitted)},
             {"verified", p.verified},
             {"replay", p.hasReplay ? Json("/replays/" + std::to_string(p.id) + ".zr") : Json()}});
    }
    // Echoes the filters in the spelling ParsePageQuery accepts. Negative map numbers and
    // difficulties below -1 mean "all"; difficulty 2 reads entry 3, "VeryHard".
    Json out = {{"mode", kModes[q.mode]},
                {"map", q.map < 0 ? "all" : kMaps[q.map]},
                {"difficulty", q.difficulty < -1 ? "all" : kDifficulties[q.difficulty + 1]},
                {"entries", entries}};
    // Writes compact output on one line. The replace handler puts a replacement character where a
    // name is not valid UTF-8; the default handler would throw and lose the whole answer.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

PageAnswer AnswerReplayPath(const PageRequest& req, ScoreStore& store, VerifyQueue& queue);

PageAnswer AnswerPage(const PageRequest& req, ScoreStore& store, VerifyQueue* queue,
                      bool verifiedOnly) {
    PageAnswer a;
    if (req.path != "/" && req.path != "/classic" && req.path != "/express" &&
        req.path != "/api/top") {
        // The queue may be null, and then replay paths get the same 404 as other unknown ones.
        if (queue) return AnswerReplayPath(req, store, *queue);
        a.status = 404;
        a.body = "not found";
        return a;
    }
    const bool json = req.path == "/api/top";
    // Both "/" and "/classic" show Classic. For the API this value is provisional and is replaced
    // below.
    int mode = req.path == "/express" ? 1 : 0;
    if (json) {
        const std::string m = req.Param("mode");
        // The API has no default mode: a missing or unknown one is answered with 400.
        if (m != "classic" && m != "express") {
            a.status = 400;
            a.body = "expected mode=classic or mode=express\n";
            return a;
        }
        mode = m == "classic" ? 0 : 1;
    }
    std::string error;
    auto q = ParsePageQuery(mode, req.Param("map"), req.Param("difficulty"), &error);
    if (!q) {
        a.status = 400;
        a.body = error + "\n";
        return a;
    }
    // Set after parsing, since this comes from the caller's setting and not from the request.
    q->verifiedOnly = verifiedOnly;
    // An empty optional means the store failed and gives a 503, while an empty list is a normal
    // answer with no results. The store's error text is not put in the body.
    const auto rows = store.Page(*q, &error);
    if (!rows) {
        a.status = 503;
        a.body = "storage unavailable\n";
        return a;
    }
    if (json) {
        a.contentType = "application/json";
        a.body = RenderJson(*q, *rows);
        return a;
    }
    // Nothing but this page's own inline style may load.
    a.headers.emplace_back("Content-Security-Policy",
                           "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    // Tells browsers to keep to the declared content type and not guess one from the body.
    a.headers.emplace_back("X-Content-Type-Options", "nosniff");
    a.contentType = "text/html; charset=utf-8";
    a.body = RenderPage(*q, *rows);
    return a;
}

}  // namespace Leaderboard
