// World Check's rules over the world model. The ZZT-OOP rules read code line by line as the game
// does: the first character of a line says what it is, the words after # come from the tables
// below; a word is a run of letters, digits, '_' and ':', compared in ASCII upper case.
#include "world/check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "world/cp437.h"
#include "world/elements.h"
#include "world/linkgraph.h"
#include "world/zztworld.h"

namespace worldcheck {

namespace {

// Element numbers compared with board tiles: 4 is what Players() looks for, and 10 and 36 are the
// two kinds whose code lines Code() goes on to check.
constexpr int kPlayer = 4;
constexpr int kScroll = 10;
constexpr int kObject = 36;
// Highest stat number the checks visit. Stat 0 is the player, so numbers 0 to 150 cover the player
// and 150 others.
constexpr int kLastStat = 150;
constexpr size_t kMaxCode = 32767;

using Words = std::unordered_set<std::string_view>;

// The views point at string literals, which live as long as the program, so the set owns no text.
// Lookups must pass upper case, which is what LineReader::Word() returns.
const Words& Commands() {
    static const Words s{"BECOME", "BIND",  "CHANGE", "CHAR", "CLEAR",   "CYCLE",     "DIE",  "END",    "ENDGAME",
                         "GIVE",   "GO",    "IDLE",   "IF",   "LOCK",    "PLAY",      "PUT",  "RESTART", "RESTORE",
                         "SEND",   "SET",   "SHOOT",  "TAKE", "THROWSTAR", "TRY",     "UNLOCK", "WALK", "ZAP"};
    return s;
}

const Words& Directions() {
    static const Words s{"N", "NORTH", "S", "SOUTH", "E", "EAST", "W", "WEST", "I", "IDLE", "SEEK", "FLOW",
                         "RND", "RNDNS", "RNDNE"};
    return s;
}

// These words change the direction that follows them and are not one by themselves, so
// ReadDirection() reads on after them: "CW" alone is an unfinished direction, "CW SEEK" a whole
// one.
bool IsDirectionPrefix(std::string_view w) { return w == "CW" || w == "CCW" || w == "OPP" || w == "RNDP"; }

bool IsColour(std::string_view w) {
    static const Words s{"BLUE", "GREEN", "CYAN", "RED", "PURPLE", "YELLOW", "WHITE"};
    return s.count(w) > 0;
}

// The element names ZZT-OOP takes; Super ZZT adds its own.
bool IsElementName(std::string_view w, bool super) {
    static const Words zzt{"EMPTY",     "EDGE",     "MESSENGER", "MONITOR",    "PLAYER",      "AMMO",     "TORCH",
                           "GEM",       "KEY",      "DOOR",      "SCROLL",     "PASSAGE",     "DUPLICATOR", "BOMB",
                           "ENERGIZER", "STAR",     "CLOCKWISE", "COUNTER",    "BULLET",      "WATER",    "FOREST",
                           "SOLID",     "NORMAL",   "BREAKABLE", "BOULDER",    "SLIDERNS",    "SLIDEREW", "FAKE",
                           "INVISIBLE", "BLINKWALL", "TRANSPORTER", "LINE",    "RICOCHET",    "BEAR",     "RUFFIAN",
                           "OBJECT",    "SLIME",    "SHARK",     "SPINNINGGUN", "PUSHER",     "LION",     "TIGER",
                           "HEAD",      "SEGMENT"};
    static const Words superOnly{"FLOOR", "WATERN", "WATERS", "WATERW", "WATERE", "WEB",
                                 "STONE", "ROTON",  "DRAGONPUP", "PAIRER", "SPIDER", "LAVA"};
    // The extra names count just for a Super ZZT world: "#PUT N LAVA" passes there and gives a
    // bad-element finding in a ZZT world.
    return zzt.count(w) > 0 || (super && superOnly.count(w) > 0);
}

// The colon belongs to a word, so "guard:touch" is read in one piece and Send() splits it later.
// Space, '#', '/' and '?' end a word.
bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// Changes ASCII a to z and leaves other bytes as they are, so code page 437 letters above 127 keep
// their case and the result does not depend on the locale.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Reads words from one line of code.
struct LineReader {
    // A borrowed view: the code it points into must outlive the reader. pos moves forward as words
    // are read; a caller that wants to look ahead saves it and puts it back, as Command() does for
    // THEN.
    std::string_view line;
    size_t pos = 0;

    void SkipSpaces() {
        while (pos < line.size() && line[pos] == ' ') ++pos;
    }
    // Returns an empty word both at the end of the line and in front of a character that is no
    // word character. In the second case pos stays on that character, so a loop over words must
    // stop on an empty result or step over it.
    std::string Word() {
        SkipSpaces();
        const size_t start = pos;
        while (pos < line.size() && IsWordChar(line[pos])) ++pos;
        return Upper(line.substr(start, pos - start));
    }
    // Moves pos past spaces as a side effect, so a Peek() right after it sees the next character
    // that matters. Rest() relies on this.
    bool AtEnd() {
        SkipSpaces();
        return pos >= line.size();
    }
    // The '\0' at the end matches none of the characters the callers test for, so they need no
    // length check of their own.
    char Peek() const { return pos < line.size() ? line[pos] : '\0'; }
};

// What a direction reads as: a direction, nothing at all (the line ends), or a word that is none.
enum class DirRead { Good, Missing, Bad };

// Steps over prefixes until a real word decides. "CCW OPP N" gives Good with retWord "N", "CW
// LEFT" gives Bad with retWord "LEFT", which the finding then quotes, and "CW" at the end of the
// line gives Missing. The caller's reader is left just after the last word read.
DirRead ReadDirection(LineReader& r, std::string& retWord) {
    for (int guard = 0; guard < 64; ++guard) {
        retWord = r.Word();
        if (retWord.empty()) return DirRead::Missing;
        if (!IsDirectionPrefix(retWord)) return Directions().count(retWord) ? DirRead::Good : DirRead::Bad;
    }
    return DirRead::Missing;
}

// An element name, after an optional colour; empty when the line ends first.
std::string ReadKind(LineReader& r) {
    std::string w = r.Word();
    // Only one colour is dropped: "RED LION" gives "LION", while "RED BLUE" gives "BLUE", which
    // then fails as an element name. "RED" with nothing after it gives an empty kind, which
    // callers do not report.
    if (IsColour(w)) w = r.Word();
    return w;
}

// One object's code as lines, with its name and labels.
struct Program {
    int Stat = -1;
    std::vector<std::string_view> Lines;
    std::unordered_set<std::string> Labels;  // :label and 'label (zapped, restorable), upper case
    std::string Name;                        // upper case, from "@name" on the first line
};

void ReadProgram(const Stat& s, int n, Program& p) {
    p.Stat = n;
    // Takes the shorter of the stated length and the bytes present. A negative Length must become
    // 0 before the cast, since as a size_t it would be huge and the whole buffer would be read.
    const size_t len = std::min(static_cast<size_t>(std::max<int>(s.Length, 0)), s.Code.size());
    const std::string_view code(reinterpret_cast<const char*>(s.Code.data()), len);
    size_t start = 0;
    // Splits at carriage returns and keeps empty lines, so that the index of a line still gives
    // its number. "A\rB" gives two lines, "A\r" gives "A" and an empty one, and empty code gives a
    // single empty line.
    while (start <= code.size()) {
        size_t end = code.find('\r', start);
        if (end == std::string_view::npos) end = code.size();
        p.Lines.push_back(code.substr(start, end - start));
        if (end == code.size()) break;
        start = end + 1;
    }
    for (size_t i = 0; i < p.Lines.size(); ++i) {
        // Labels are gathered from the whole program before a line is checked, because a message
        // may name a label further down. A zapped label counts as present, since #RESTORE can
        // bring it back.
        const std::string_view line = p.Lines[i];
        if (line.empty()) continue;
        if (line[0] == ':' || line[0] == '\'') {
            LineReader r{line, 1};
            const std::string label = r.Word();
            if (!label.empty()) p.Labels.insert(label);
        } else if (i == 0 && line[0] == '@') {
            // Upper case makes the name comparable with what Word() reads. Trailing spaces go,
            // because a word read from code cannot end in one and the name would then not match.
            p.Name = Upper(line.substr(1));
            while (!p.Name.empty() && p.Name.back() == ' ') p.Name.pop_back();
        }
    }
}

std::string BoardTitle(const clsZZTWorld& world, int b) {
    return "Board " + std::to_string(b) + " '" + Cp437ToUtf8(world.BoardName(b)) + "'";
}

std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// "object @guard at (12,7)", "scroll at (3,4)", "stat 5 (Lion) at (70,3)".
std::string StatTitle(const clsZZTBoard& board, int n) {
    const Stat& s = board.GetStat(n);
    // Stat positions count from 1 and BoardID() from 0, hence the subtraction below. The range
    // test comes first so that a stat at 0 or past the edge is described without a tile lookup;
    // its id stays -1 and matches no element.
    const bool inside = s.X >= 1 && s.Y >= 1 && s.X <= board.Width() && s.Y <= board.Height();
    const int id = inside ? board.BoardID(s.X - 1, s.Y - 1) : -1;
    const std::string where = s.X == 0 || s.Y == 0 ? "off the board" : "at " + At(s.X, s.Y);
    if (id == kObject) {
        const std::string name = board.ObjectName(n);
        return "object " + (name.empty() ? std::string() : "@" + Cp437ToUtf8(name) + " ") + where;
    }
    if (id == kScroll) return "scroll " + where;
    const std::string element = id >= 0 ? ElementName(id) : std::string();
    return "stat " + std::to_string(n) + (element.empty() ? "" : " (" + element + ")") + " " + where;
}

// The checks of one board, writing into its result.
class BoardCheck {
public:
    BoardCheck(const clsZZTWorld& world, int b, Checker::BoardResult& out)
        : world_(world), board_(world.board(b)), b_(b), out_(out), super_(world.IsSuperZZT()) {}

    // Runs the rules in a fixed order, which is also the order of the board's findings. last_ has
    // to be set before Stats(), Players() and Code(), which take it as the highest stat they may
    // read.
    void Run() {
        // The result may hold an earlier check of the same board, as CheckBoard() reuses it, so it
        // is emptied first; otherwise old findings and flags would stay beside the new ones.
        out_ = {};
        // Set before the early return below, so that a board loaded without stats still counts in
        // the world size that Assemble() adds up.
        out_.RecordBytes = world_.BoardRecordSize(b_);
        if (out_.RecordBytes > clsZZTWorld::GameBoardLimit)
            Add(Severity::Error, "board-too-large", -1, 0, 0, 0,
                "its record takes " + std::to_string(out_.RecordBytes) + " bytes, more than the " +
                    std::to_string(clsZZTWorld::GameBoardLimit) +
                    " the game can hold in memory; leaving the board corrupts the world.");
        if (board_.HasStatList() && board_.StatCount() < 0) {
            Add(Severity::Warning, "too-many-stats", -1, 0, 0, 0,
                "its stat count was out of the range 0 to 150 when it was read (the game holds at most 150 stats "
                "besides the player), so it was loaded without stats.");
            // Tiles can still be checked without stats. The other rules are left out, as they
            // would report a lack of players or objects that comes from the load.
            UndefinedElements();
            return;
        }
        // StatCount() is the number of the last stat, so a count of 3 means stats 0 to 3. With -1
        // the loops over stats do not run at all, and the cap keeps them within 150.
        last_ = board_.HasStatList() ? std::min<int>(board_.StatCount(), kLastStat) : -1;
        Stats();
        Players();
        UndefinedElements();
        Code();
    }

private:
    const clsZZTWorld& world_;
    const clsZZTBoard& board_;
    int b_;
    Checker::BoardResult& out_;
    bool super_;
    int last_ = -1;
    // In stat order. byName_ holds indexes into this vector, not pointers, so an entry must not be
    // moved or removed once the names are filled in.
    std::vector<Program> programs_;
    std::unordered_map<std::string, std::vector<size_t>> byName_;  // object name -> programs

    void Add(Severity level, const char* rule, int stat, int x, int y, int line, const std::string& what,
             const std::string& who = {}) {
        out_.Findings.push_back({level, rule, b_, stat, x, y, line,
                                 BoardTitle(world_, b_) + (who.empty() ? "" : ", " + who) +
                                     (line > 0 ? ", line " + std::to_string(line) : "") + ": " + what});
    }

    // Takes positions from 1, as stats hold them, and gives -1 outside the board, which equals no
    // element number.
    int TileAt(int x, int y) const { return x >= 1 && y >= 1 && x <= board_.Width() && y <= board_.Height()
                                                ? board_.BoardID(x - 1, y - 1) : -1; }

    std::string Who(int n) const { return StatTitle(board_, n); }

    void Stats() {
        const int w = board_.Width(), h = board_.Height();
        std::unordered_map<int, int> onCell;  // cell -> first stat there
        for (int n = 0; n <= last_; ++n) {
            const Stat& s = board_.GetStat(n);
            if (s.X > w || s.Y > h) {
                Add(Severity::Error, "stat-off-board", n, 0, 0, 0,
                    "stat " + std::to_string(n) + " stands at " + At(s.X, s.Y) + ", beyond the " +
                        std::to_string(w) + "x" + std::to_string(h) + " board.");
                // A stat beyond the board gets this one finding. Going on would give it a cell
                // number that belongs to no real cell or to another one.
                continue;
            }
            if (s.Length < 0) {
                // A negative Length is a bind to the stat of that number: -5 means stat 5. On stat
                // 7 that is fine; on stat 3 or stat 5 it is reported, because the target has to
                // come earlier.
                const int to = -s.Length;
                if (to >= n || to > last_)
                    Add(Severity::Error, "bad-bind", n, s.X, s.Y, 0,
                        "it is bound to the code of stat " + std::to_string(to) +
                            (to > last_ ? ", past the board's last stat (" + std::to_string(last_) + ")"
                                        : ", which does not come before it") +
                            "; the game resolves a bind only to an earlier stat.",
                        Who(n));
            }
            // Position 0 is off the board and must not reach the cell number below: on a board 60
            // wide, (0,2) would give 59, the number of cell (60,1), and report a shared cell that
            // is not there.
            if (s.X == 0 || s.Y == 0) continue;
            // emplace() keeps the entry already there, so with three stats on one cell the second
            // and the third are both reported against the first.
            const auto [it, fresh] = onCell.emplace((s.Y - 1) * w + (s.X - 1), n);
            if (!fresh)
                Add(Severity::Warning, "shared-cell", n, s.X, s.Y, 0,
                    "it stands on the same cell as stat " + std::to_string(it->second) +
                        "; the game finds only one of them there.",
                    Who(n));
        }
    }

    void Players() {
        // Without a stat 0 these stay at 0, which no cell of the scan below can equal, so each
        // player tile then counts as a clone.
        int px = 0, py = 0;
        if (last_ >= 0) {
            px = board_.GetStat(0).X;
            py = board_.GetStat(0).Y;
        }
        bool anyPlayer = false;
        for (int y = 1; y <= board_.Height(); ++y)
            for (int x = 1; x <= board_.Width(); ++x) {
                if (board_.BoardID(x - 1, y - 1) != kPlayer) continue;
                anyPlayer = true;
                if (x == px && y == py) continue;
                Add(Severity::Warning, "player-clone", -1, x, y, 0,
                    "a player tile that is not the player (stat 0); the game moves only stat 0, so this one is a "
                    "clone.",
                    "cell " + At(x, y));
            }
        // The title screen shows the world without a player.
        if (b_ != 0 && !anyPlayer && last_ >= 0)
            Add(Severity::Warning, "no-player", 0, px, py, 0, "no player tile is on the board.");
    }

    void UndefinedElements() {
        // Both arrays are indexed by element number. first is meaningful only where count is above
        // 0, as 0 is also the index of a real tile.
        std::array<int, 256> count{};
        std::array<int, 256> first{};
        const std::vector<Tile>& tiles = board_.Tiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            const int id = tiles[i].ID;
            // A ZZT world holds elements 0 to 53; a Super ZZT world those of its catalogue.
            const bool defined = super_ ? !ElementName(id).empty() : id < 54;
            if (defined) continue;
            if (count[static_cast<size_t>(id)]++ == 0) first[static_cast<size_t>(id)] = static_cast<int>(i);
        }
        // One finding for each element number, however many tiles hold it, so a board full of one
        // bad element does not flood the list.
        for (int id = 0; id < 256; ++id) {
            const int n = count[static_cast<size_t>(id)];
            if (n == 0) continue;
            // Turns the tile's index, stored row by row, back into a cell counted from 1. On a
            // board 60 wide, index 125 is x = 125 % 60 + 1 = 6 and y = 125 / 60 + 1 = 3.
            const int x = first[static_cast<size_t>(id)] % board_.Width() + 1;
            const int y = first[static_cast<size_t>(id)] / board_.Width() + 1;
            Add(Severity::Warning, "undefined-element", -1, x, y, 0,
                std::to_string(n) + " tile" + (n == 1 ? "" : "s") + " (the first at " + At(x, y) +
                    ") hold element " + std::to_string(id) + ", which the game does not define.");
        }
    }

    // ---- ZZT-OOP ----

    void Code() {
        // First pass: read each stat's own code. Names and labels of the whole board must be known
        // before any line is checked, as a message can go to an object with a higher stat number.
        for (int n = 0; n <= last_; ++n) {
            const Stat& s = board_.GetStat(n);
            // Bound stats have a negative Length and no program of their own here; the pass over
            // names below resolves them through the stat they are bound to.
            if (s.Length <= 0 || s.Code.empty()) continue;
            Program p;
            ReadProgram(s, n, p);
            programs_.push_back(std::move(p));
        }
        std::unordered_map<int, size_t> byStat;
        for (size_t i = 0; i < programs_.size(); ++i) byStat[programs_[i].Stat] = i;
        // Every stat answers to the name of the code it runs, its own or the code it is bound to.
        for (int n = 0; n <= last_; ++n) {
            const Stat& s = board_.GetStat(n);
            // Stat 7 with Length -3 resolves to the program of stat 3. That program is already
            // listed under its name by stat 3 itself, so the search below keeps it from being
            // listed twice.
            const int owner = s.Length < 0 ? -s.Length : n;
            const auto it = byStat.find(owner);
            if (it == byStat.end() || programs_[it->second].Name.empty()) continue;
            std::vector<size_t>& list = byName_[programs_[it->second].Name];
            if (std::find(list.begin(), list.end(), it->second) == list.end()) list.push_back(it->second);
        }
        for (const Program& p : programs_) {
            const Stat& s = board_.GetStat(p.Stat);
            const int id = TileAt(s.X, s.Y);
            if (s.Code.size() > kMaxCode)
                Add(Severity::Error, "code-too-long", p.Stat, s.X, s.Y, 0,
                    "its code is " + std::to_string(s.Code.size()) + " bytes, more than the " +
                        std::to_string(kMaxCode) + " the game can hold.",
                    Who(p.Stat));
            // Only objects and scrolls run their code.
            if (id != kObject && id != kScroll) continue;
            // Bound stats add no entry to programs_, so code shared by several objects is checked
            // once and its findings name the stat that owns it.
            for (size_t i = 0; i < p.Lines.size(); ++i) Line(p, static_cast<int>(i + 1), p.Lines[i]);
        }
    }

    void Line(const Program& p, int number, std::string_view line) {
        if (line.empty()) return;
        LineReader r{line, 0};
        const char c = line[0];
        if (c == '#') {
            r.pos = 1;
            Command(p, number, r, false);
        } else if (c == '/' || c == '?') {
            // A line may chain moves, as in "/n?e#shoot s": each turn steps over one sign and
            // reads one direction, and a '#' right after the last starts a command. Stepping over
            // the sign first guarantees that the loop ends, even when the direction is missing or
            // bad.
            while (r.Peek() == '/' || r.Peek() == '?') {
                const char move = r.Peek();
                ++r.pos;
                Direction(p, number, r, std::string(1, move));
            }
            if (r.Peek() == '#') {
                ++r.pos;
                Command(p, number, r, false);
            }
        }
    }

    void Error(const Program& p, int line, const char* rule, const std::string& what) {
        const Stat& s = board_.GetStat(p.Stat);
        Add(Severity::Error, rule, p.Stat, s.X, s.Y, line, what, Who(p.Stat));
    }
    void Warning(const Program& p, int line, const char* rule, const std::string& what) {
        const Stat& s = board_.GetStat(p.Stat);
        Add(Severity::Warning, rule, p.Stat, s.X, s.Y, line, what, Who(p.Stat));
    }

    // False when the direction is not one.
    bool Direction(const Program& p, int line, LineReader& r, const std::string& after) {
        std::string word;
        const DirRead d = ReadDirection(r, word);
        // A missing direction returns false without a finding; only a word that is not a direction
        // is reported. Callers take false to mean that the rest of the line cannot be read.
        if (d != DirRead::Bad) return d == DirRead::Good;
        Error(p, line, "bad-direction",
              word + " after " + after + " is not a direction; the game will stop it with ERR: Bad direction.");
        return false;
    }

    void Kind(const Program& p, int line, LineReader& r, const char* command, const char* err) {
        const std::string kind = ReadKind(r);
        // An empty kind means that no word followed, which is not reported.
        if (kind.empty() || IsElementName(kind, super_)) return;
        Error(p, line, "bad-element",
              kind + " after " + command + " is not an element name; the game will stop it with ERR: " + err + ".");
    }

    // The rest of a line that runs a command (after #IF's condition, #TRY's direction, #TAKE's
    // amount); its # may be left out.
    void Rest(const Program& p, int line, LineReader& r) {
        if (r.AtEnd()) return;
        // After a condition "#IF ENERGIZED #GO N" and "#IF ENERGIZED GO N" mean the same. Anything
        // else that starts with no word character, such as "!", is left unchecked.
        if (r.Peek() == '#') ++r.pos;
        else if (!IsWordChar(r.Peek())) return;
        Command(p, line, r, true);
    }

    // Checks one command and the words it takes, and goes back through Rest() for commands that
    // carry another. nested is true for such a carried command and reaches Send(), where it
    // decides between a missing label and a bad command.
    void Command(const Program& p, int line, LineReader& r, bool nested) {
        const std::string word = r.Word();
        if (word.empty()) return;
        // Commands come before labels: a word in the table is read as a command even when the
        // object has a label of that name. Any other word is taken as a message.
        if (!Commands().count(word)) {
            Send(p, line, "#" + word, word, nested);
            return;
        }
        if (word == "GO" || word == "WALK" || word == "SHOOT" || word == "THROWSTAR") {
            Direction(p, line, r, "#" + word);
        } else if (word == "TRY") {
            if (Direction(p, line, r, "#TRY")) Rest(p, line, r);
        } else if (word == "BECOME") {
            Kind(p, line, r, "#BECOME", "Bad #BECOME");
        } else if (word == "PUT") {
            std::string dir;
            if (ReadDirection(r, dir) == DirRead::Good) Kind(p, line, r, "#PUT", "Bad #PUT");
        } else if (word == "CHANGE") {
            const std::string from = ReadKind(r);
            // With no first kind there is no second to read. When the first is wrong the second is
            // skipped too, so one #CHANGE gives at most one finding.
            if (from.empty()) return;
            if (!IsElementName(from, super_)) {
                Error(p, line, "bad-element",
                      from + " after #CHANGE is not an element name; the game will stop it with ERR: Bad #CHANGE.");
                return;
            }
            Kind(p, line, r, "#CHANGE", "Bad #CHANGE");
        } else if (word == "IF") {
            if (!Condition(p, line, r)) return;
            // The condition may be followed by THEN.
            const size_t at = r.pos;
            // Looks one word ahead and goes back when it is not THEN. In "#IF ALLIGNED SHOOT SEEK"
            // the word read is SHOOT, and without the reset Rest() would begin at SEEK.
            if (r.Word() != "THEN") r.pos = at;
            Rest(p, line, r);
        } else if (word == "SEND" || word == "ZAP" || word == "RESTORE") {
            const std::string target = r.Word();
            // These commands spell out that a message follows, so true is passed and an unknown
            // label is a warning, not a bad command.
            if (!target.empty()) Send(p, line, "#" + word + " " + target, target, true);
        } else if (word == "BIND") {
            const std::string name = r.Word();
            if (!name.empty() && !byName_.count(name))
                Warning(p, line, "bind-unknown-object",
                        "#BIND " + name + " names no object of this board (none begins with @" + name + ").");
        } else if (word == "SET") {
            const std::string flag = r.Word();
            // Keeps the first #SET of a flag on this board. Programs are visited in stat order and
            // lines from the top, so the first one met is also the first in the code.
            if (!flag.empty() && std::none_of(out_.Flags.begin(), out_.Flags.end(),
                                              [&](const Checker::FlagSet& f) { return f.Flag == flag; })) {
                const Stat& s = board_.GetStat(p.Stat);
                // Not a finding yet: Level and Rule stay unset and the message stops after the
                // line number. Assemble() completes it if this flag turns out to be the one past
                // the limit.
                Finding where;
                where.Board = b_;
                where.Stat = p.Stat;
                where.X = s.X;
                where.Y = s.Y;
                where.Line = line;
                where.Message = BoardTitle(world_, b_) + ", " + Who(p.Stat) + ", line " + std::to_string(line);
                out_.Flags.push_back({flag, std::move(where)});
            }
        } else if (word == "TAKE") {
            // Steps over what is taken and the amount, so that in "#TAKE GEMS 5 #SEND poor" Rest()
            // begins at the command that follows. The two words themselves are not checked.
            r.Word();
            r.Word();
            Rest(p, line, r);
        }
    }

    // #IF's condition; false when it cannot be read far enough to know where it ends.
    bool Condition(const Program& p, int line, LineReader& r) {
        // Reads just far enough to leave the reader after the condition. "NOT ANY RED LION SHOOT
        // N" skips NOT, reads ANY, drops RED, accepts LION and returns true with SHOOT next.
        for (int guard = 0; guard < 64; ++guard) {
            const std::string word = r.Word();
            if (word.empty()) return false;
            if (word == "NOT") continue;
            if (word == "BLOCKED") {
                std::string dir;
                return ReadDirection(r, dir) == DirRead::Good;
            }
            if (word == "ANY") {
                const std::string kind = ReadKind(r);
                if (kind.empty()) return false;
                if (IsElementName(kind, super_)) return true;
                Error(p, line, "bad-element",
                      kind + " after #IF ANY is not an element name; the game will stop it with ERR: Bad object kind.");
                return false;
            }
            return true;  // ALLIGNED, CONTACT, ENERGIZED or a flag
        }
        return false;
    }

    // A message: "label" to the object itself, or "target:label". `shown` is how the line says it.
    // sendCommand: it comes from #SEND, #ZAP, #RESTORE or the command after a condition; a bare
    // #word at the start of a line that is neither a command nor a label stops the object.
    void Send(const Program& p, int line, const std::string& shown, const std::string& message, bool sendCommand) {
        // Splits at the first colon: "GUARD:TOUCH" has it at 5, which gives target GUARD and label
        // TOUCH. Text without a colon is a label of the object itself.
        const size_t colon = message.find(':');
        if (colon == std::string::npos) {
            if (p.Labels.count(message)) return;
            if (!sendCommand) {
                Error(p, line, "bad-command",
                      shown + " is neither a command nor a label of this object; the game will stop it with ERR: "
                              "Bad command " + message + ".");
                return;
            }
            // RESTART needs no label, so its absence is not reported, here and for a named target
            // below.
            if (message == "RESTART") return;
            Warning(p, line, "missing-label", shown + " names the label :" + message + ", which this object does not have.");
            return;
        }
        const std::string target = message.substr(0, colon);
        const std::string label = message.substr(colon + 1);
        // Messages to these targets are not checked for a label. An empty target comes from text
        // that begins with a colon.
        if (target == "ALL" || target == "OTHERS" || target == "SELF" || target.empty()) return;
        const auto it = byName_.find(target);
        if (it == byName_.end()) {
            Warning(p, line, "unknown-object",
                    shown + " names @" + target + ", but no object of this board is called that.");
            return;
        }
        if (label.empty() || label == "RESTART") return;
        // Several objects may share a name. One of them having the label is enough, so the warning
        // appears only when none of them has it.
        for (size_t i : it->second)
            if (programs_[i].Labels.count(label)) return;
        Warning(p, line, "missing-label",
                shown + " names the label :" + label + ", which @" + target + " does not have.");
    }
};

void CheckOneBoard(const clsZZTWorld& world, int b, Checker::BoardResult& out) { BoardCheck(world, b, out).Run(); }

}  // namespace

const char* SeverityName(Severity s) {
    switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
    }
    // Reached by a value outside the three enumerators, which then reads as "info".
    return "info";
}

void Checker::CheckAll(const clsZZTWorld& world) {
    // BoardCount() is the number of the last board, so there is one result more than it says: a
    // count of 3 means boards 0 to 3 and four results.
    boards_.assign(static_cast<size_t>(world.BoardCount() + 1), {});
    for (int b = 0; b <= world.BoardCount(); ++b) CheckOneBoard(world, b, boards_[static_cast<size_t>(b)]);
    Assemble(world);
}

void Checker::CheckBoard(const clsZZTWorld& world, int b) {
    // Falls back to a full check when the stored results do not fit the world, as before the first
    // CheckAll() or after boards were added or removed, and when b is out of range. Without it the
    // index below could lie outside boards_.
    if (boards_.size() != static_cast<size_t>(world.BoardCount() + 1) || b < 0 || b > world.BoardCount()) {
        CheckAll(world);
        return;
    }
    CheckOneBoard(world, b, boards_[static_cast<size_t>(b)]);
    // The world-wide findings and the joined list are rebuilt from the stored results, so the
    // other boards' code is not read again.
    Assemble(world);
}

int Checker::Count(Severity s) const {
    return static_cast<int>(std::count_if(all_.begin(), all_.end(), [s](const Finding& f) { return f.Level == s; }));
}

void Checker::Assemble(const clsZZTWorld& world) {
    // The list is built anew each time, so findings from the last call cannot linger. The order of
    // the steps below is the order in which findings are shown.
    all_.clear();
    auto info = [&](const char* rule, int board, const std::string& message) {
        all_.push_back({Severity::Info, rule, board, -1, 0, 0, 0, message});
    };
    const int start = world.StartBoard();
    if (start >= 0 && start <= world.BoardCount())
        info("start-board", start, "The start board is " + BoardTitle(world, start) + ".");
    else
        all_.push_back({Severity::Error, "missing-board", -1, -1, 0, 0, 0,
                        "The start board is board " + std::to_string(start) + ", which the world does not have."});
    // Header first, then two bytes in front of each board record. A ZZT world with records of 1000
    // and 500 bytes comes to 512 + 1002 + 502 = 2016.
    size_t bytes = world.IsSuperZZT() ? 1024 : 512;
    for (const BoardResult& r : boards_) bytes += 2 + r.RecordBytes;
    info("world-size", -1, "The world takes " + std::to_string(bytes) + " bytes.");

    // Flags in board order; the one that first passes the game's flag slots is where it shows.
    const size_t slots = world.IsSuperZZT() ? 16 : 10;
    // Pointers into the results in boards_, so boards_ must not change while this list is in use.
    // The same flag set on two boards is kept once, with its place on the lower board.
    std::vector<const FlagSet*> flags;
    for (const BoardResult& r : boards_)
        for (const FlagSet& f : r.Flags)
            if (std::none_of(flags.begin(), flags.end(), [&](const FlagSet* g) { return g->Flag == f.Flag; }))
                flags.push_back(&f);
    if (flags.size() > slots) {
        std::string names;
        for (const FlagSet* f : flags) names += (names.empty() ? "" : ", ") + f->Flag;
        // Indexes start at 0, so with 10 slots flags[10] is the eleventh flag, the first that
        // finds no slot. The place is copied, because the text added below must not end up in the
        // stored result.
        Finding f = flags[slots]->Where;
        f.Level = Severity::Warning;
        f.Rule = "too-many-flags";
        f.Message += ": #SET " + flags[slots]->Flag + " is flag " + std::to_string(slots + 1) + " of the " +
                     std::to_string(flags.size()) + " different flags the world sets (" + names + "); the game holds " +
                     std::to_string(slots) + " at once, and while they are all set each new one overwrites the last.";
        all_.push_back(std::move(f));
    }

    // Links and reachability come from the whole world's link graph, which is quick to build.
    const clsLinkGraph graph(world);
    // Link findings are grouped by board first, so that each can be put in front of its own
    // board's findings when the lists are joined.
    std::vector<std::vector<Finding>> links(boards_.size());
    for (const BoardLink& l : graph.MissingTargets()) {
        if (l.From < 0 || static_cast<size_t>(l.From) >= links.size()) continue;
        Finding f;
        f.Level = Severity::Error;
        f.Rule = "missing-board";
        f.Board = l.From;
        const std::string missing = std::to_string(l.To) + ", which the world does not have.";
        if (l.Kind == LinkKind::Passage) {
            f.Stat = l.Stat;
            // The graph counts cells from 0 and findings count from 1.
            f.X = l.X + 1;
            f.Y = l.Y + 1;
            f.Message = BoardTitle(world, l.From) + ", " + StatTitle(world.board(l.From), l.Stat) +
                        ": the passage leads to board " + missing;
        } else {
            // Indexed by the numeric value of LinkKind, so the order of these words has to match
            // the order of the edge kinds in that enum.
            static const char* const kSide[] = {"north", "south", "west", "east"};
            f.Message = BoardTitle(world, l.From) + ": the exit to the " + kSide[static_cast<int>(l.Kind)] +
                        " leads to board " + missing;
        }
        links[static_cast<size_t>(l.From)].push_back(std::move(f));
    }
    for (size_t b = 0; b < boards_.size(); ++b) {
        all_.insert(all_.end(), links[b].begin(), links[b].end());
        all_.insert(all_.end(), boards_[b].Findings.begin(), boards_[b].Findings.end());
    }
    // Delete Unused Boards never removes the title screen.
    for (const int b : graph.UnreachableBoards())
        if (b > 0)
            info("unreachable-board", b,
                 BoardTitle(world, b) +
                     ": no path of board edges and passages leads here from the start board; Delete Unused Boards "
                     "would remove it.");
}

std::vector<Finding> CheckWorld(const clsZZTWorld& world) {
    Checker c;
    c.CheckAll(world);
    // Returns a copy of the list; the Checker and its stored results end with this call. Code that
    // checks again after edits should keep a Checker instead.
    return c.Findings();
}

}  // namespace worldcheck
