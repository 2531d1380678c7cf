/*
 * Searches the text of a world for a plain string or a regular expression, and replaces matches in
 * the code of its stats. A Finder must first be given its query through Compile; the world walks
 * then hand it one line at a time, so no match spans a line end. FindInWorld lists matches in the
 * order flags, then for each board its title and the code lines of its stats. ReplaceInWorld walks
 * the same stats with the same line splitting, but leaves flags and board titles alone.
 */
#include "editor/boardedit/find.h"

#include <algorithm>
#include <regex>

#include "world/zztworld.h"

namespace boardedit {

namespace {

constexpr uint8_t kScroll = 10;
constexpr uint8_t kObject = 36;

// The game compares names and labels in capitals, turning only a-z.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Keeps the length, so an offset found in the capitals is valid in the original text too.
std::string UpperText(const std::string& s) {
    std::string u = s;
    std::transform(u.begin(), u.end(), u.begin(), Upper);
    return u;
}

// The code a stat holds itself, cut to its length.
bool OwnCode(const Stat& s, std::string& retCode) {
    // Stats with a zero or negative length are passed over by both callers, and retCode keeps its
    // previous content.
    if (s.Length <= 0) return false;
    // The stated length may exceed the bytes stored; the smaller of the two keeps the copy inside
    // Code.
    const size_t n = std::min(static_cast<size_t>(s.Length), s.Code.size());
    retCode.assign(s.Code.begin(), s.Code.begin() + static_cast<std::ptrdiff_t>(n));
    return true;
}

// The lines of code, split at byte 13; the empty piece after a last line end is not a line.
std::vector<std::string> Lines(const std::string& code) {
    // Empty lines in the middle are kept so that line numbers stay right: "a\r\rb\r" gives "a", ""
    // and "b".
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < code.size()) {
        size_t end = code.find('\r', start);
        if (end == std::string::npos) end = code.size();
        lines.push_back(code.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The highest stat index to visit, inclusive and at most 150. Without a stat list it is -1, so
// loops starting at 0 do not run.
int LastStat(const clsZZTBoard& b) {
    if (!b.HasStatList()) return -1;
    return std::min<int>(b.StatCount(), 150);
}

FindKind KindOf(const clsZZTBoard& b, const Stat& s, int line, const std::string& text) {
    // Stat positions count from 1, board cells from 0. A stat off the board gets id -1 and its
    // lines count as plain code.
    const int x = s.X - 1, y = s.Y - 1;
    const bool on = x >= 0 && y >= 0 && x < b.Width() && y < b.Height();
    const int id = on ? b.BoardID(x, y) : -1;
    if (id == kScroll) return FindKind::Scroll;
    // Only the first line of an object can be its name; a scroll has been answered above, even if
    // its first line starts with '@'.
    if (id == kObject && line == 1 && !text.empty() && text[0] == '@') return FindKind::Name;
    return FindKind::Code;
}

}  // namespace

const char* FindKindName(FindKind kind) {
    switch (kind) {
        case FindKind::Code: return "Code";
        case FindKind::Name: return "Name";
        case FindKind::Scroll: return "Scroll";
        case FindKind::BoardTitle: return "Board title";
        case FindKind::Flag: return "Flag";
    }
    return "";
}

// These are the kinds that come from stat code, the only text ReplaceInWorld rewrites.
bool Replaceable(FindKind kind) {
    return kind == FindKind::Code || kind == FindKind::Name || kind == FindKind::Scroll;
}

struct Finder::Impl {
    bool regex = false;
    std::string upper;  // the plain text in capitals
    std::regex expression;
};

// The special members are defined here because unique_ptr needs the complete Impl to destroy it. A
// moved-from Finder holds no Impl until Compile gives it a new one.
Finder::Finder() : impl_(std::make_unique<Impl>()) {}
Finder::~Finder() = default;
Finder::Finder(Finder&&) noexcept = default;
Finder& Finder::operator=(Finder&&) noexcept = default;

bool Finder::Compile(const FindQuery& query, std::string& retError) {
    // Starting from a new Impl drops everything of an earlier query.
    impl_ = std::make_unique<Impl>();
    if (query.Text.empty()) {
        retError = "There is nothing to find.";
        return false;
    }
    impl_->regex = query.Regex;
    if (!query.Regex) {
        impl_->upper = UpperText(query.Text);
        return true;
    }
    try {
        impl_->expression = std::regex(query.Text, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error& e) {
        retError = std::string("The regular expression is not valid: ") + e.what();
        // Back to the blank state, plain with an empty text, in which Matches finds nothing.
        impl_ = std::make_unique<Impl>();
        return false;
    }
    return true;
}

std::vector<std::pair<size_t, size_t>> Finder::Matches(const std::string& line) const {
    std::vector<std::pair<size_t, size_t>> out;
    if (!impl_->regex) {
        // An empty text would be found at every position without moving on, so the loop below
        // would never end.
        if (impl_->upper.empty()) return out;
        const std::string u = UpperText(line);
        // The search resumes after the whole match, so matches never overlap: "aa" in "aaaaa" is
        // found at 0 and 2.
        for (size_t at = u.find(impl_->upper); at != std::string::npos; at = u.find(impl_->upper, at + impl_->upper.size()))
            out.emplace_back(at, impl_->upper.size());
        return out;
    }
    try {
        // Matches of length zero, such as "x*" gives between other letters, are dropped: there is
        // nothing to show or replace.
        for (auto it = std::sregex_iterator(line.begin(), line.end(), impl_->expression); it != std::sregex_iterator();
             ++it)
            if (it->length() > 0)
                out.emplace_back(static_cast<size_t>(it->position()), static_cast<size_t>(it->length()));
    } catch (const std::regex_error&) {
        out.clear();  // too complex for this line: treated as no match
    }
    return out;
}

std::string Finder::Replace(const std::string& line, const std::string& replacement, int& retCount) const {
    retCount = 0;
    if (!impl_->regex) {
        // All matches are located in the original line before anything is built, so replacing "a"
        // by "aa" does not search its own result. With "go" replaced by "x", "Go go" matches at 0
        // and 3 and becomes "x x", count 2.
        const auto found = Matches(line);
        if (found.empty()) return line;
        std::string out;
        size_t at = 0;
        for (const auto& [start, length] : found) {
            out.append(line, at, start - at);
            out += replacement;
            at = start + length;
        }
        out.append(line, at, std::string::npos);
        retCount = static_cast<int>(found.size());
        return out;
    }
    std::string out;
    size_t at = 0;
    try {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), impl_->expression); it != std::sregex_iterator();
             ++it) {
            if (it->length() == 0) continue;
            const size_t start = static_cast<size_t>(it->position());
            out.append(line, at, start - at);
            // Here the replacement is a format: $1 or $& insert parts of the match. In a plain
            // search it goes in literally.
            out += it->format(replacement);
            at = start + static_cast<size_t>(it->length());
            ++retCount;
        }
    } catch (const std::regex_error&) {
        // The partly built text is discarded, so the caller gets the line unchanged and a count
        // that agrees with it.
        retCount = 0;
        return line;
    }
    out.append(line, at, std::string::npos);
    return out;
}

std::vector<FindMatch> FindInWorld(const clsZZTWorld& world, const Finder& finder) {
    std::vector<FindMatch> out;
    // Makes one entry per match, each a copy of the base with the full line and the match's byte
    // offset and length in it.
    auto add = [&](FindMatch base, const std::string& text) {
        for (const auto& [start, length] : finder.Matches(text)) {
            FindMatch m = base;
            m.Text = text;
            m.Start = start;
            m.Length = length;
            out.push_back(std::move(m));
        }
    };
    // Score, time and locked are only there to receive what the call returns; the search uses the
    // flags alone.
    int16_t score = 0, time = 0;
    uint8_t locked = 0;
    std::array<std::string, 16> flags;
    world.GetWorldInfo2(score, flags, time, locked);
    const int flagCount = world.IsSuperZZT() ? 16 : 10;
    for (int f = 0; f < flagCount; ++f) {
        FindMatch m;
        m.Kind = FindKind::Flag;
        m.Flag = f;
        add(m, flags[static_cast<size_t>(f)]);
    }
    // BoardCount is itself a valid index, so the loop includes it.
    for (int b = 0; b <= world.BoardCount(); ++b) {
        const clsZZTBoard& board = world.board(b);
        FindMatch title;
        title.Kind = FindKind::BoardTitle;
        title.Board = b;
        add(title, board.BoardName());
        std::string code;
        for (int n = 0; n <= LastStat(board); ++n) {
            const Stat& s = board.GetStat(n);
            if (!OwnCode(s, code)) continue;
            const auto lines = Lines(code);
            for (size_t i = 0; i < lines.size(); ++i) {
                FindMatch m;
                m.Board = b;
                m.Stat = n;
                // Lines count from 1, while X and Y are turned into 0-based cells.
                m.Line = static_cast<int>(i) + 1;
                m.X = s.X - 1;
                m.Y = s.Y - 1;
                m.Kind = KindOf(board, s, m.Line, lines[i]);
                add(m, lines[i]);
            }
        }
    }
    return out;
}

std::vector<FindMatch> FindInWorld(const clsZZTWorld& world, const FindQuery& query, std::string& retError) {
    Finder finder;
    // An empty result can mean a bad query or no match; retError is written here only in the first
    // case.
    if (!finder.Compile(query, retError)) return {};
    return FindInWorld(world, finder);
}

ReplaceOutcome ReplaceInWorld(clsZZTWorld& world, const Finder& finder, const std::string& replacement) {
    ReplaceOutcome r;
    for (int b = 0; b <= world.BoardCount(); ++b) {
        clsZZTBoard& board = world.board(b);
        bool boardChanged = false;
        std::string code;
        for (int n = 0; n <= LastStat(board); ++n) {
            if (!OwnCode(board.GetStat(n), code)) continue;
            int count = 0;
            std::string after;
            for (const std::string& line : Lines(code)) {
                int c = 0;
                after += finder.Replace(line, replacement, c);
                after += '\r';
                count += c;
            }
            // A stat without a match is left before StatRef is taken, so its code and length are
            // not rewritten.
            if (count == 0) continue;
            // The last line keeps the end it had.
            if (code.empty() || code.back() != '\r') after.pop_back();
            Stat& s = board.StatRef(n);
            s.Code.assign(after.begin(), after.end());
            if (s.Code.size() > 32767) s.Code.resize(32767);  // a 16-bit length
            // Length has to follow the new size, since OwnCode and other readers of the stat cut
            // the code by it.
            s.Length = static_cast<int16_t>(s.Code.size());
            r.Replacements += count;
            ++r.StatsChanged;
            boardChanged = true;
        }
        // Each changed board is listed once, in ascending order, however many of its stats
        // changed.
        if (boardChanged) r.Boards.push_back(b);
    }
    return r;
}

}  // namespace boardedit
