// clsOOPHighlighter: a line-by-line reading of ZZT-OOP, enough to colour it (the game reads a
// line by its first character; the words after # come from the tables below).
#include "dialogs/clsOOPHighlighter.h"

#include <QColor>
#include <QSet>

namespace {

using Kind = clsOOPHighlighter::Kind;
using Span = clsOOPHighlighter::Span;

const QSet<QString>& Commands() {
    static const QSet<QString> s{"become", "bind", "change", "char",  "clear",     "cycle",  "die",
                                 "end",    "endgame", "give", "go",   "idle",      "if",     "lock",
                                 "play",   "put",  "restart", "restore", "send",   "set",    "shoot",
                                 "take",   "throwstar", "try", "unlock", "walk",   "zap"};
    return s;
}

// Words the commands take as arguments: directions and their modifiers, conditions, counters,
// colours, targets and the element names of both games.
const QSet<QString>& Words() {
    static const QSet<QString> s{
        "n", "s", "e", "w", "i", "north", "south", "east", "west", "idle", "seek", "flow", "rnd", "rndns", "rndne",
        "cw", "ccw", "opp", "rndp",
        "alligned", "contact", "blocked", "energized", "any", "not", "then",
        "ammo", "gems", "torches", "health", "score", "time", "z",
        "blue", "green", "cyan", "red", "purple", "yellow", "white",
        "all", "others", "self",
        "empty", "player", "torch", "gem", "key", "door", "scroll", "passage", "duplicator", "bomb", "energizer",
        "star", "clockwise", "counter", "bullet", "water", "forest", "solid", "normal", "breakable", "boulder",
        "sliderns", "sliderew", "fake", "invisible", "blinkwall", "transporter", "line", "ricochet", "bear",
        "ruffian", "object", "slime", "shark", "spinninggun", "pusher", "lion", "tiger", "head", "segment",
        "monitor", "messenger", "edge",
        "floor", "watern", "waters", "waterw", "watere", "web", "stone", "roton", "dragonpup", "pairer", "spider",
        "lava"};
    return s;
}

// Direction modifiers: the direction word after them belongs to the same move.
bool IsModifier(const QString& w) { return w == "cw" || w == "ccw" || w == "opp" || w == "rndp"; }

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The end of the run of word characters (and, when allowColon, ':' of target:label) from i.
int WordEnd(const QString& line, int i, bool allowColon = false) {
    while (i < line.size() && (IsWordChar(line[i]) || (allowColon && line[i] == ':'))) ++i;
    return i;
}

int SkipSpaces(const QString& line, int i) {
    while (i < line.size() && line[i] == ' ') ++i;
    return i;
}

void Add(std::vector<Span>& out, int start, int end, Kind kind) {
    if (end > start) out.push_back({start, end - start, kind});
}

int Moves(const QString& line, int i, std::vector<Span>& out);
int CommandAt(const QString& line, int i, std::vector<Span>& out);

// The arguments of a command up to the end of the line.
void Arguments(const QString& line, int i, const QString& command, std::vector<Span>& out) {
    bool first = true;
    while (true) {
        i = SkipSpaces(line, i);
        if (i >= line.size()) return;
        const QChar c = line[i];
        if (c == '#') {
            i = CommandAt(line, i, out);
            return;  // the command takes the rest of the line
        }
        if (c == '/' || c == '?') {
            i = Moves(line, i, out);
            continue;
        }
        int end = WordEnd(line, i, true);
        if (end == i) {
            ++i;
            continue;
        }
        const QString word = line.mid(i, end - i).toLower();
        bool number = true;
        for (QChar d : word) number = number && d.isDigit();
        if (number) {
            Add(out, i, end, Kind::Number);
        } else if (first && (command == "send" || command == "zap" || command == "restore" || command == "bind")) {
            Add(out, i, end, Kind::Message);
        } else if (Words().contains(word)) {
            Add(out, i, end, Kind::Word);
        } else if ((command == "if" || command == "try") && Commands().contains(word)) {
            // The command a condition or a try runs, written without its #.
            Add(out, i, end, Kind::Command);
            Arguments(line, end, word, out);
            return;
        }
        first = false;
        i = end;
    }
}

// A # command or a sent message at i; returns where the line goes on.
int CommandAt(const QString& line, int i, std::vector<Span>& out) {
    const int wordStart = i + 1;
    const int end = WordEnd(line, wordStart, true);
    const QString word = line.mid(wordStart, end - wordStart).toLower();
    if (!Commands().contains(word)) {
        Add(out, i, end, Kind::Message);
        return line.size();
    }
    Add(out, i, end, Kind::Command);
    if (word == "play") {
        Add(out, SkipSpaces(line, end), line.size(), Kind::Music);
        return line.size();
    }
    Arguments(line, end, word, out);
    return line.size();
}

// A run of / and ? moves at i; returns the position after them.
int Moves(const QString& line, int i, std::vector<Span>& out) {
    while (i < line.size() && (line[i] == '/' || line[i] == '?')) {
        const int start = i;
        int end = WordEnd(line, i + 1);
        while (IsModifier(line.mid(start + 1, end - start - 1).section(' ', -1).toLower())) {
            const int next = SkipSpaces(line, end);
            const int after = WordEnd(line, next);
            if (after == next) break;
            end = after;
        }
        Add(out, start, end, Kind::Move);
        i = end;
    }
    return i;
}

}  // namespace

std::vector<Span> clsOOPHighlighter::Classify(const QString& line) {
    std::vector<Span> out;
    if (line.isEmpty()) return out;
    switch (line[0].unicode()) {
    case '@': Add(out, 0, line.size(), Kind::Name); break;
    case ':': Add(out, 0, line.size(), Kind::Label); break;
    case '\'': Add(out, 0, line.size(), Kind::Comment); break;
    case '$': Add(out, 0, line.size(), Kind::Centered); break;
    case '!': {
        const int semi = line.indexOf(';');
        Add(out, 0, semi < 0 ? line.size() : semi + 1, Kind::Link);
        break;
    }
    case '#': CommandAt(line, 0, out); break;
    case '/':
    case '?': {
        const int i = Moves(line, 0, out);
        if (i < line.size() && line[i] == '#') CommandAt(line, i, out);
        break;
    }
    default: break;  // a line of text the object shows
    }
    return out;
}

clsOOPHighlighter::clsOOPHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    // Colours that read on the code box's dark blue, from the game's own palette. Colour only:
    // a made-up bold or italic of the glyph font would break the columns of text art.
    auto set = [this](Kind k, QColor c) { formats_[static_cast<size_t>(k)].setForeground(c); };
    set(Kind::Name, QColor(0xFF, 0xFF, 0xFF));
    set(Kind::Label, QColor(0x55, 0xFF, 0x55));
    set(Kind::Comment, QColor(0xAA, 0xAA, 0xAA));
    set(Kind::Command, QColor(0x55, 0xFF, 0xFF));
    set(Kind::Message, QColor(0xFF, 0x55, 0xFF));
    set(Kind::Move, QColor(0x55, 0xFF, 0x55));
    set(Kind::Word, QColor(0xAA, 0xFF, 0xFF));
    set(Kind::Number, QColor(0xFF, 0x88, 0x55));
    set(Kind::Music, QColor(0xFF, 0xAA, 0xFF));
    set(Kind::Link, QColor(0xFF, 0xFF, 0xFF));
    set(Kind::Centered, QColor(0xFF, 0xFF, 0xFF));
}

void clsOOPHighlighter::highlightBlock(const QString& text) {
    for (const Span& s : Classify(text)) setFormat(s.start, s.length, Format(s.kind));
}
