// World Check: what in a world the game will stumble on — its hidden limits, links to boards
// that do not exist and ZZT-OOP it cannot run — found before a player finds it.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class clsZZTWorld;

namespace worldcheck {

enum class Severity : uint8_t { Error, Warning, Info };
// "error", "warning", "info": how the command line and the JSON name a severity.
const char* SeverityName(Severity s);

// One thing the checker found. Cells are counted as the game counts them, from (1,1).
struct Finding {
    Severity Level = Severity::Info;
    std::string Rule;  // short rule id, as README lists them ("bad-command")
    int Board = -1;    // -1: the world as a whole
    int Stat = -1;     // -1: no stat
    int X = 0, Y = 0;  // 0: no cell
    int Line = 0;      // 1-based line of the stat's code; 0: none
    std::string Message;  // a whole sentence, UTF-8, naming the board, the stat and the line
    bool operator==(const Finding&) const = default;
};

// Every finding of the world: the world's information first, then board by board.
std::vector<Finding> CheckWorld(const clsZZTWorld& world);

// Keeps each board's findings, so that a change to one board costs a check of that board only.
// Rules that look at the whole world (flags, links, boards no path reaches) are rebuilt from
// what each board's check keeps.
class Checker {
public:
    void CheckAll(const clsZZTWorld& world);
    // Board b changed (tiles, stats, code or information); the board list did not.
    void CheckBoard(const clsZZTWorld& world, int b);
    const std::vector<Finding>& Findings() const { return all_; }
    int Count(Severity s) const;

    // What one board's check leaves for the world-wide rules.
    struct FlagSet {
        std::string Flag;  // upper case
        Finding Where;     // its first #SET on the board
    };
    struct BoardResult {
        std::vector<Finding> Findings;
        std::vector<FlagSet> Flags;  // first #SET of each flag, in stat and line order
        size_t RecordBytes = 0;
    };

private:
    void Assemble(const clsZZTWorld& world);
    std::vector<BoardResult> boards_;
    std::vector<Finding> all_;
};

}  // namespace worldcheck
