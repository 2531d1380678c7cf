// clsZZTLibrary: the program's store of ready-made ZZT-OOP code read from library files — object
// libraries (.ZZL), music libraries (.ZZM, whose songs become code that plays them) and plain text
// (.TXT, or a name without extension) — kept as named entries until the program ends.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One piece of library code. Code is bytes (code page 437), each line followed by CR LF.
struct LibraryEntry {
    std::string LibraryName;
    std::string EntryName;
    std::string Code;
    bool operator==(const LibraryEntry&) const = default;
};

class clsZZTLibrary {
public:
    // The program's one store, made on first use and kept until the program ends.
    static clsZZTLibrary& Store();

    static constexpr size_t MaxEntriesPerFile = 1001;
    static constexpr size_t MaxFileSize = 8u << 20;  // larger files are not libraries
    // A song's code stops before it would outgrow what one stat can hold (a 16-bit length).
    static constexpr size_t MaxSongCodeLength = 32767;

    // Reads the file and appends its entries; returns the file name (the path's text after its last
    // "\" or "/"), or an empty text when no file exists there. retProblem tells what did not read
    // as a library of that kind (nothing is said about a file that read cleanly); entries read
    // before the problem are kept unless the file was refused whole.
    std::string OpenLibrary(const std::string& path, std::string& retProblem);
    std::string OpenLibrary(const std::string& path);
    // The same from bytes already in memory; kind is "ZZL", "ZZM" or "TXT" (any other adds nothing).
    void ReadLibrary(const std::string& fileName, const std::string& kind, const std::string& bytes,
                     std::string& retProblem);

    // Library names in entry order, once per run of entries from the same library.
    std::vector<std::string> GetLibList() const;
    // For each entry of that library (name compared ignoring case): entry name, NUL, entry number.
    std::vector<std::string> GetEntryList(const std::string& libraryName) const;
    // The entry's code; empty for a number that has no entry. Entries are numbered from 1.
    std::string EntryData(int entryNumber) const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const LibraryEntry& Entry(int entryNumber) const { return entries_.at(static_cast<size_t>(entryNumber - 1)); }

    // The kind OpenLibrary reads a file name as: the upper-cased text after its last ".", or
    // "TXT" when it has none.
    static std::string KindOf(const std::string& fileName);
    // The text of a path after its last "\" or "/".
    static std::string FileNameOf(const std::string& path);
    // How long one line of music notation plays, in ticks of the PC timer, by the player's rules.
    static double MusicLength(const std::string& line);

private:
    void AddEntry(const std::string& libraryName, const std::string& entryName, const std::string& code);
    void ReadObjects(const std::string& fileName, const std::vector<std::string>& lines, std::string& retProblem);
    void ReadSongs(const std::string& fileName, const std::vector<std::string>& lines, std::string& retProblem);

    std::vector<LibraryEntry> entries_;
};
