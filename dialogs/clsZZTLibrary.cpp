// clsZZTLibrary: reading the three library formats into entries, and the listings over them.
#include "dialogs/clsZZTLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "sound/musiclength.h"

namespace {

// Turns a library file into named pieces of code and keeps them in one growing list. OpenLibrary
// checks and reads the file, ReadLibrary splits the bytes into lines and picks a reader by kind,
// and AddEntry stores each result. A malformed part seldom stops a load: sentences about it gather
// in retProblem beside whatever could be read. The listing methods only read entries_, and an
// entry number once handed out keeps its meaning because entries are appended and never removed or
// reordered.
const std::string kCrLf = "\r\n";

// A line ends at CR LF, at CR or at LF; a last line without an end still counts.
std::vector<std::string> SplitLines(const std::string& bytes) {
    // The bytes a CR LF b CR c LF give the three lines a, b and c. The CR of a pair takes its LF
    // with it, and a line end at the very end of the bytes adds no empty line.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// The number a text begins with (after spaces), as the old BASIC Val read it; 0 when none.
// ok tells whether there was one.
long long LeadingNumber(const std::string& text, bool& ok) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    ok = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ok = true;
        // Capping at 2^40 after each digit keeps v * 10 inside a long long however many digits
        // follow, and the capped value still lies far above the entry limit, so it is refused like
        // any other large number.
        v = std::min<long long>(v * 10 + (text[i++] - '0'), 1LL << 40);
    }
    // "12,x" gives 12 and "-3" gives -3; a sign without a digit after it gives 0 with ok false.
    return negative ? -v : v;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

// Only a to z change, whatever the locale, so the bytes above 127 of code page 437 text pass
// through untouched.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// Shown in messages: long or binary lines are cut.
std::string Quote(const std::string& line) {
    std::string s = line.size() > 40 ? line.substr(0, 40) + "..." : line;
    return "\"" + s + "\"";
}

// Puts each sentence on its own line, so one load can report several findings.
void Say(std::string& problem, const std::string& sentence) {
    if (!problem.empty()) problem += "\n";
    problem += sentence;
}

// Nearest integer, halves to even.
long long RoundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

clsZZTLibrary& clsZZTLibrary::Store() {
    static clsZZTLibrary store;
    return store;
}

std::string clsZZTLibrary::FileNameOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string clsZZTLibrary::KindOf(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    // "songs.old.zzm" gives "ZZM". A name that ends in a dot gives an empty kind, for which
    // ReadLibrary adds nothing.
    return dot == std::string::npos ? std::string("TXT") : Upper(fileName.substr(dot + 1));
}

std::string clsZZTLibrary::OpenLibrary(const std::string& path) {
    std::string problem;
    return OpenLibrary(path, problem);
}

std::string clsZZTLibrary::OpenLibrary(const std::string& path, std::string& retProblem) {
    retProblem.clear();
    const std::string name = FileNameOf(path);
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing, so a bad path ends
    // here with an empty text.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    // Binary mode keeps CR and LF as they stand in the file; SplitLines sorts out the line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return {};  // a folder, or something else that is not a file
    // The size is tested before the bytes are read, so an oversized file costs no memory. The name
    // is still returned: an empty result is kept for a file that could not be opened.
    if (static_cast<unsigned long long>(length) > MaxFileSize) {
        retProblem = name + " is " + std::to_string(length) + " bytes long, too large for a code library (the limit is " +
                     std::to_string(MaxFileSize) + " bytes). Nothing was loaded from it.";
        return name;
    }
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReadLibrary(name, KindOf(name), bytes, retProblem);
    return name;
}

void clsZZTLibrary::ReadLibrary(const std::string& fileName, const std::string& kind, const std::string& bytes,
                                std::string& retProblem) {
    retProblem.clear();
    const std::vector<std::string> lines = SplitLines(bytes);
    if (kind == "TXT") {
        std::string code;
        // Rebuilding from the split lines gives the entry CR LF ends throughout, whatever mixture
        // the file used.
        for (const std::string& l : lines) code += l + kCrLf;
        AddEntry(fileName, fileName, code);
    } else if (kind == "ZZL") {
        ReadObjects(fileName, lines, retProblem);
    } else if (kind == "ZZM") {
        ReadSongs(fileName, lines, retProblem);
    }
}

void clsZZTLibrary::ReadObjects(const std::string& fileName, const std::vector<std::string>& lines,
                                std::string& retProblem) {
    struct Object {
        std::string name, code;
    };
    std::vector<Object> objects;
    size_t i = 1;  // the first line is a header, whatever it holds
    while (i < lines.size() && StartsWith(lines[i], "*")) ++i;
    bool cutShort = false;
    while (i < lines.size()) {
        if (objects.size() == MaxEntriesPerFile) {
            Say(retProblem, "Only the first " + std::to_string(MaxEntriesPerFile) + " objects of " + fileName +
                                " were read.");
            break;
        }
        Object o;
        const std::string& nameLine = lines[i++];
        // The number in a made-up name is the count of objects already read from this file: a
        // blank name line after three objects gives "Untitled Object 3".
        if (!nameLine.empty()) o.name = nameLine;
        else if (!objects.empty()) o.name = "Untitled Object " + std::to_string(objects.size());
        // A blank last line is the end of the file, not an object.
        if (i == lines.size() && nameLine.empty()) break;
        if (i == lines.size()) {
            Say(retProblem, "The file ends after the name line of " + Quote(o.name) + ", before its line count.");
            objects.push_back(o);
            break;
        }
        const size_t countLineNumber = i + 1;
        const std::string& countLine = lines[i++];
        bool ok = false;
        // Only the text before the first comma counts, so "12,5" announces 12 lines.
        long long n = LeadingNumber(countLine.substr(0, countLine.find(',')), ok);
        if (!ok)
            Say(retProblem, "Line " + std::to_string(countLineNumber) + " should give the number of code lines of " +
                                Quote(o.name) + " but reads " + Quote(countLine) + "; it was taken as 0.");
        const size_t available = lines.size() - i;
        // A negative count takes all the lines that are left, which makes this the last object. A
        // count of 20 with 8 lines left takes those 8, so the reads below stay inside lines, and
        // the shortfall is reported.
        size_t take = n < 0 ? available : std::min<size_t>(static_cast<size_t>(n), available);
        if (n > 0 && static_cast<size_t>(n) > available && !cutShort) {
            cutShort = true;
            Say(retProblem, "The file ends inside " + Quote(o.name) + ": " + std::to_string(n) +
                                " code lines were announced, " + std::to_string(available) + " found.");
        }
        for (size_t k = 0; k < take; ++k) o.code += lines[i + k] + kCrLf;
        // Stepping over exactly the lines taken puts i on the next name line; a wrong count would
        // make code be read as names.
        i += take;
        objects.push_back(std::move(o));
    }
    if (objects.empty()) Say(retProblem, fileName + " holds no objects.");
    for (const Object& o : objects) AddEntry(fileName, o.name, o.code);
}

double clsZZTLibrary::MusicLength(const std::string& line) {
    // Counted as the player plays it, from the length every line starts with.
    int64_t length = musiclength::kStart;
    double sum = 0;
    for (char raw : line) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        // The running length is updated before the character is tested, so a character that
        // changes the length affects the notes after it. It starts anew for each line and does not
        // carry over.
        length = musiclength::After(length, c);
        if (musiclength::Sounds(c)) sum += static_cast<double>(musiclength::Held(length));
    }
    return sum;
}

void clsZZTLibrary::ReadSongs(const std::string& fileName, const std::vector<std::string>& lines,
                              std::string& retProblem) {
    // "; $SONG " is also the beginning of the title and end markers, so the loop must test those
    // two first; otherwise they would be taken for the start of a song.
    const std::string kTitle = "; $SONG TITLE ", kEnds = "; $SONG ENDS", kSong = "; $SONG ";
    const std::string kIdleLine = "/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i";
    // Both maps are keyed by song number, so a title may stand before or after the song it names,
    // and songs may come in any order.
    std::map<long long, std::string> names, codes;
    long long current = 0, highest = 0;
    std::string code;
    double remainder = 0;
    std::vector<long long> refused;
    bool cut = false;  // the current song reached the code a stat can hold
    auto inRange = [](long long n) { return n >= 1 && n <= static_cast<long long>(MaxEntriesPerFile); };
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const size_t first = line.find_first_not_of(' ');
        line = first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
        if (!line.empty() && line.back() == ';') line = Upper(line);
        if (StartsWith(line, kTitle)) {
            const std::string rest = line.substr(kTitle.size());
            bool ok = false;
            const long long n = LeadingNumber(rest, ok);
            // The title is what follows the first space after the number: "3 My Tune" names song 3
            // "My Tune".
            const size_t space = rest.find(' ');
            if (inRange(n)) names[n] = space == std::string::npos ? std::string() : rest.substr(space + 1);
            else refused.push_back(n);
        } else if (StartsWith(line, kEnds)) {
            // Code reaches codes only at the end marker, which is why a song without one becomes
            // an entry with empty code.
            if (current > 0) codes[current] = code;
            else Say(retProblem, "Line " + std::to_string(i + 1) + " ends a song, but no song was begun.");
            code.clear();
            current = 0;
            remainder = 0;
            cut = false;
        } else if (StartsWith(line, kSong)) {
            const std::string rest = line.substr(kSong.size());
            bool ok = false;
            const long long n = LeadingNumber(rest, ok);
            if (current > 0 && !codes.count(current))
                Say(retProblem, "Song " + std::to_string(current) + " has no end line; its code is left empty.");
            code.clear();
            remainder = 0;
            cut = false;
            if (!inRange(n)) {
                refused.push_back(n);
                // With current at 0 the lines of a refused song are skipped until another song
                // begins.
                current = 0;
                continue;
            }
            current = n;
            code = "#cycle 1" + kCrLf;
            highest = std::max(highest, n);
            if (names[n].empty()) names[n] = "Untitled song " + rest;
        } else if (!StartsWith(line, ";") && current > 0 && !cut) {
            // The line's waits: whole lines of 21 "/i" while more than 42 units remain, then k "/i".
            double rest = remainder + MusicLength(line);
            // With 100 units to wait, (100 - 42) / 42 rounds up to 2 full lines, leaving 16 units
            // for the shorter line. Exactly 42 units need no full line, since 21 "/i" cover them.
            const double fullLines = rest > 42 ? std::ceil((rest - 42) / 42) : 0;
            rest -= 42 * fullLines;
            // One "/i" stands for 2 units, and an odd unit is carried on: 5 units give k = 2 and a
            // remainder of 1 for the next line, so the rounding does not add up over a song.
            const long long k = RoundEven(rest) / 2;
            const std::string play = "#play " + line + kCrLf;
            const double size = static_cast<double>(code.size() + play.size()) +
                                fullLines * static_cast<double>(kIdleLine.size() + kCrLf.size()) +
                                (k > 0 ? static_cast<double>(2 * k + 2) : 0);
            if (size > static_cast<double>(MaxSongCodeLength)) {
                // The music line and its waits go in together or not at all, and the song's later
                // lines are skipped, so the code never stops between a note and its wait.
                cut = true;
                Say(retProblem, "Song " + std::to_string(current) + " would need more code than one object can hold (" +
                                    std::to_string(MaxSongCodeLength) + " bytes); it was cut short before line " +
                                    std::to_string(i + 1) + " of the file.");
                continue;
            }
            code += play;
            for (double j = 0; j < fullLines; ++j) code += kIdleLine + kCrLf;
            if (k > 0) {
                for (long long j = 0; j < k; ++j) code += "/i";
                code += kCrLf;
                rest -= 2.0 * static_cast<double>(k);
            }
            remainder = rest;
        }
    }
    if (current > 0 && !codes.count(current))
        Say(retProblem, "Song " + std::to_string(current) + " has no end line; its code is left empty.");
    if (!refused.empty()) {
        std::string list;
        for (long long n : refused) list += (list.empty() ? "" : ", ") + std::to_string(n);
        Say(retProblem, "Song numbers must lie from 1 to " + std::to_string(MaxEntriesPerFile) + "; songs " + list +
                            " were left out.");
    }
    if (highest == 0) Say(retProblem, fileName + " holds no songs.");
    // Numbers that were skipped become empty entries, so song n is always the nth entry this file
    // adds.
    for (long long n = 1; n <= highest; ++n) AddEntry(fileName, names[n], codes[n]);
}

void clsZZTLibrary::AddEntry(const std::string& libraryName, const std::string& entryName, const std::string& code) {
    entries_.push_back({libraryName, entryName, code});
}

std::vector<std::string> clsZZTLibrary::GetLibList() const {
    std::vector<std::string> out;
    // Only neighbours are compared, and case counts here: a library opened twice in a row is
    // listed once, but twice if another one came between.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (i == 0 || entries_[i].LibraryName != entries_[i - 1].LibraryName) out.push_back(entries_[i].LibraryName);
    return out;
}

std::vector<std::string> clsZZTLibrary::GetEntryList(const std::string& libraryName) const {
    std::vector<std::string> out;
    // The number counts across the whole store, not within the library, so it can go straight to
    // EntryData. The NUL is built as a one-character string because the literal "\0" would convert
    // to an empty one.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (SameIgnoringCase(entries_[i].LibraryName, libraryName))
            out.push_back(entries_[i].EntryName + std::string(1, '\0') + std::to_string(i + 1));
    return out;
}

std::string clsZZTLibrary::EntryData(int entryNumber) const {
    // The range is tested while the number is still signed; the header's Entry relies on at()
    // instead, which throws for a number outside the store.
    if (entryNumber < 1 || entryNumber > EntryCount()) return {};
    return entries_[static_cast<size_t>(entryNumber - 1)].Code;
}
