// Find and replace across a world: object code, object names, scroll text, board titles and the
// world's flag names, searched for a plain text or a regular expression with letter case ignored
// as the game ignores it (A-Z only); replacing works on code, names and scroll text.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class clsZZTWorld;

namespace boardedit {

// What a match was found in.
enum class FindKind {
    Code,        // a line of a stat's code
    Name,        // the "@name" first line of an object's code
    Scroll,      // a line of a scroll's text
    BoardTitle,  // a board's title
    Flag,        // one of the world's flag names
};

// The text a kind is shown as ("Code", "Name", ...).
const char* FindKindName(FindKind kind);

struct FindQuery {
    std::string Text;  // code page 437
    bool Regex = false;
};

// One occurrence.
struct FindMatch {
    FindKind Kind = FindKind::Code;
    int Board = -1;        // -1 for a flag
    int Stat = -1;         // -1 for titles and flags
    int Line = 0;          // 1-based line of the code; 0 for titles and flags
    int X = -1, Y = -1;    // the stat's board cell (0-based); -1 for titles and flags
    int Flag = -1;         // the flag's slot for Flag
    std::string Text;      // the whole line, title or flag name (code page 437)
    size_t Start = 0;      // the match inside Text
    size_t Length = 0;
    bool operator==(const FindMatch&) const = default;
};

// A compiled query: the matches in one line of text and replacing them.
class Finder {
public:
    Finder();
    ~Finder();
    Finder(Finder&&) noexcept;
    Finder& operator=(Finder&&) noexcept;

    // False with a message when the text is empty or the expression is not valid.
    bool Compile(const FindQuery& query, std::string& retError);
    // Start and length of every match, left to right, never overlapping; empty matches left out.
    std::vector<std::pair<size_t, size_t>> Matches(const std::string& line) const;
    // The line with every match replaced: the replacement as it stands for plain text; for an
    // expression "$1", "$&" and the like name the groups of the match. retCount says how many.
    std::string Replace(const std::string& line, const std::string& replacement, int& retCount) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Every match in the world, in order: the flags, then for each board its title and its stats'
// code line by line. Bound code is searched once, on the stat that holds it.
std::vector<FindMatch> FindInWorld(const clsZZTWorld& world, const Finder& finder);
// As above with the query compiled first; nothing and a message when it cannot be.
std::vector<FindMatch> FindInWorld(const clsZZTWorld& world, const FindQuery& query, std::string& retError);

// Whether Replace changes matches of that kind.
bool Replaceable(FindKind kind);

struct ReplaceOutcome {
    int Replacements = 0;
    int StatsChanged = 0;
    std::vector<int> Boards;  // boards changed, ascending
};
// Replaces every match in the code, names and scroll text of every board of the world.
ReplaceOutcome ReplaceInWorld(clsZZTWorld& world, const Finder& finder, const std::string& replacement);

}  // namespace boardedit
