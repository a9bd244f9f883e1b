/*
 * Reads the folder table out of markdown, collects the quoted includes of the source tree and
 * judges each include by the folders at its two ends. The order of the rows carries the rule: a
 * row may include only folders whose rows stand above it, and exceptions upwards are listed apart.
 * FolderOf turns both scanned files and include targets into the folder names that the table uses.
 * The parser and the scan fill what the check needs, and problems are gathered as text instead of
 * stopping at the first.
 */
#include "tests/architecture/FolderRules.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace zortest {
namespace {

std::string Trim(std::string s) {
    // Backticks are stripped along with blanks, so "`waves`" and "waves" become the same key.
    const auto keep = [](char c) { return c != ' ' && c != '`' && c != '\t'; };
    while (!s.empty() && !keep(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && !keep(s[i])) ++i;
    return s.substr(i);
}

// The cells of "| a | b | c |": what stands between the bars.
std::vector<std::string> Cells(std::string row) {
    while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) row.pop_back();
    // The blanks and carriage return had to go first: text after the last bar would count as one
    // more cell. "| `a` | |" gives two cells, as getline yields nothing after a closing bar.
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    return cells;
}

// Splits a cell at its commas: "types, waves" gives two names, and a blank cell gives an empty set
// because empty names are dropped.
std::set<std::string> Names(const std::string& cell) {
    std::set<std::string> names;
    std::stringstream in(cell);
    std::string name;
    while (std::getline(in, name, ',')) {
        name = Trim(name);
        if (!name.empty()) names.insert(name);
    }
    return names;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) parts.push_back(part);
    // A bare file name has no folder; CheckIncludes skips such an include.
    if (parts.size() < 2) return "";
    if (parts[0] == "engine" || parts[0] == "app") return parts[0];
    if (parts[0] != "game" || parts.size() < 3) return "";
    // Four parts are needed for a kit: game/ui/match/A.h gives "ui/match", but game/ui/A.h gives
    // "ui".
    if (parts[1] == "ui" && parts.size() >= 4) return "ui/" + parts[2];
    return parts[1];
}

FolderTable ParseFolderTable(const std::string& markdown, std::vector<std::string>* errors) {
    FolderTable table;
    std::stringstream in(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            // The heading must match exactly. Any other "## " heading ends the section, while a
            // "### " one does not.
            inSection = line == "## Who may include whom";
            continue;
        }
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 3) {
            errors->push_back("table row without three cells: " + line);
            continue;
        }
        const std::string folder = Trim(cells[0]);
        // The first row wins; the second is reported and not merged.
        if (table.mayInclude.count(folder)) {
            errors->push_back("folder " + folder + " has two rows");
            continue;
        }
        // The map holds just the rows above at this point, so a folder further down, an unknown
        // one and the folder itself all fail this lookup. That keeps the table free of cycles.
        for (const std::string& lower : Names(cells[1]))
            if (!table.mayInclude.count(lower))
                errors->push_back(folder + " may include " + lower +
                                  ", which is not a row above it: the table must stay one-way");
        for (const std::string& higher : Names(cells[2]))
            if (table.mayInclude.count(higher) || higher == folder)
                errors->push_back(folder + " calls up into " + higher + ", which is not above it");
        table.order.push_back(folder);
        // Stored after the checks, or a folder could pass as standing above itself.
        table.mayInclude[folder] = Names(cells[1]);
        table.callsUp[folder] = Names(cells[2]);
    }
    // This has to wait for the last row, since the folders called up into stand further down.
    for (const auto& [folder, higher] : table.callsUp)
        for (const std::string& h : higher)
            if (!table.mayInclude.count(h))
                errors->push_back(folder + " calls up into " + h + ", which has no row");
    if (table.order.empty()) errors->push_back("no table under \"## Who may include whom\"");
    return table;
}

std::vector<std::string> CheckIncludes(const FolderTable& table,
                                       const std::vector<IncludeLine>& includes,
                                       const std::set<std::string>& folders) {
    std::vector<std::string> problems;
    for (const std::string& f : folders)
        if (f != "engine" && !table.mayInclude.count(f))
            problems.push_back("game/" + f + " has no row in the table");
    std::set<std::pair<std::string, std::string>> usedCalls;
    for (const IncludeLine& inc : includes) {
        const std::string from = FolderOf(inc.file);
        const std::string to = FolderOf(inc.target);
        // Paths outside the known folders, includes within one folder and uses of engine/ need no
        // row.
        if (from.empty() || to.empty() || from == to || to == "engine") continue;
        const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
        if (from == "engine") {
            problems.push_back(where + "engine/ includes " + inc.target);
            continue;
        }
        if (to == "app") {
            problems.push_back(where + "game/ includes the program's " + inc.target);
            continue;
        }
        auto allowed = table.mayInclude.find(from);
        // One message for the folder is enough, instead of one for each of its includes.
        if (allowed == table.mayInclude.end()) continue;  // reported above
        if (allowed->second.count(to)) continue;
        const bool header = inc.file.size() > 2 && inc.file.ends_with(".h");
        const auto calls = table.callsUp.find(from);
        if (calls != table.callsUp.end() && calls->second.count(to)) {
            if (header) {
                problems.push_back(where + "a header of " + from + " includes " + inc.target +
                                   " of " + to + ": only sources may call up");
            } else {
                // Headers do not get here, so a forbidden call from a header cannot keep a table
                // entry alive.
                usedCalls.insert({from, to});
            }
            continue;
        }
        problems.push_back(where + from + " may not include " + inc.target + " (" + to + ")");
    }
    // Permissions that no source uses are reported too, so the list of exceptions can only stay as
    // long as it is needed.
    for (const auto& [from, higher] : table.callsUp)
        for (const std::string& to : higher)
            if (!usedCalls.count({from, to}))
                problems.push_back(from + " no longer calls up into " + to +
                                   ": take it out of the table");
    return problems;
}

std::vector<IncludeLine> ScanIncludes(const std::string& root, std::set<std::string>* folders) {
    namespace fs = std::filesystem;
    // Anchored at the line's start, so an include behind "//" is not matched, nor is one in angle
    // brackets. Group 1 is the path between the quotes.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<IncludeLine> out;
    for (const char* top : {"engine", "game"}) {
        // The iterator throws if root lacks one of the two folders.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / top)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            // The generic form has forward slashes on every platform, which FolderOf splits on.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            // Noted before the lines are read, so a folder whose files include nothing still needs
            // a row.
            folders->insert(FolderOf(rel));
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, m, include)) out.push_back({rel, n, m[1].str()});
        }
    }
    // Files directly under game/ belong to no folder; left in, the empty name would be reported as
    // a folder without a row.
    folders->erase("");
    return out;
}

}  // namespace zortest
