// World files and the world container: new worlds, headers, loading, safe saving, board management.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "world/bytes.h"
#include "world/zztworld.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

// A world whose content shows whether a failed load touched it.
clsZZTWorld Marked() {
    // NewWorld gives boards 0 and 1, so CreateNewBoard adds number 2. The name, the tile and the
    // start board all differ from a fresh world's, so a load that replaced any of them is noticed.
    clsZZTWorld w;
    w.NewWorld(false);
    w.SetWorldName("Marked");
    w.CreateNewBoard();
    w.SetBoardName(2, "Third");
    w.SetBoardID(2, 5, 5, 22);
    w.SetStartBoard(2);
    return w;
}

// Caps the size of files this process writes (root is not exempt), so a save fails part-way
// through writing; the cap and the signal handling are restored on leaving.
class FileSizeCap {
public:
    // The old limit is read first and only the soft limit is lowered. The hard limit stays, which
    // lets the destructor raise the soft one again without special rights.
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process, which would take the whole test program down
        // instead of failing one save.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // write then fails with EFBIG
        rlimit cap = old_;
        cap.rlim_cur = bytes;
        // If the limit could not be set, a save would simply succeed, so the caller must check
        // Active before relying on the cap.
        active_ = setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    ~FileSizeCap() {
        // The limit goes back before the signal handler, so no moment is left in which the cap is
        // on and the signal would end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool Active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace

TEST(NewWorld, ZZTAndSuperZZTDefaults) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w;
        // A tile write raises the unsaved flag, so the check after NewWorld proves that the flag
        // was cleared and not merely never set.
        w.SetBoardID(0, 1, 1, 22);
        w.NewWorld(super);
        EXPECT_EQ(w.IsSuperZZT(), super);
        EXPECT_FALSE(w.UnsavedChanges());
        // BoardCount is the highest board number, not how many there are: 1 stands for boards 0
        // and 1.
        EXPECT_EQ(w.BoardCount(), 1);
        EXPECT_EQ(w.WorldName(), "Untitled");
        EXPECT_EQ(w.BoardName(0), "Title Screen");
        EXPECT_EQ(w.BoardName(1), "Untitled");
        EXPECT_EQ(w.Info().Health, 100);
        EXPECT_EQ(w.Info().WorldType, super ? -2 : -1);
        EXPECT_EQ(w.Info().TorchCycles, super ? -1 : 0);
        EXPECT_EQ(w.Width(), super ? 96 : 60);
        EXPECT_EQ(w.Height(), super ? 80 : 25);
        EXPECT_EQ(w.board(1).Width(), super ? 96 : 60);
        // The player's cell, counted from 0. It is (30, 12) on a 60 by 25 board and (48, 40) on a
        // 96 by 80 one.
        const int px = super ? 48 : 30, py = super ? 40 : 12;
        EXPECT_EQ(w.BoardID(0, px, py), 4);
        EXPECT_EQ(w.BoardID(1, px, py), 4);
        // Board 2 lies past the last board, and a slot not in use has no stat list.
        EXPECT_FALSE(w.board(2).HasStatList());
    }
}

TEST(WorldFile, TwoEmptyBoardsLayout) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w;
        w.NewWorld(super);
        auto bytes = Encode(w);
        // Header fields end at 265 in ZZT and 404 in Super ZZT, while the first board starts at
        // 512 or 1024. The gap is zero except for its last three bytes.
        const size_t headerEnd = super ? 404 : 265, first = super ? 1024 : 512;
        EXPECT_EQ(I16At(bytes, 0), super ? -2 : -1);
        EXPECT_EQ(I16At(bytes, 2), 1);
        for (size_t i = headerEnd; i < first - 3; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(first) - 3, bytes.begin() + static_cast<long>(first)),
                  "KOV");
        // A board's size word does not count its own two bytes, so the next record starts at the
        // offset plus 2 plus the size. The same sum for the second board must land on the end of
        // the file.
        const size_t second = first + 2 + static_cast<size_t>(I16At(bytes, first));
        EXPECT_EQ(bytes[first + 2], 12);  // "Title Screen"
        EXPECT_EQ(bytes[second + 2], 8);  // "Untitled"
        EXPECT_EQ(second + 2 + static_cast<size_t>(I16At(bytes, second)), bytes.size());
    }
}

TEST(WorldFile, ZZTHeaderFieldsSitAtTheirOffsetsAndRoundTrip) {
    clsZZTWorld w;
    std::array<uint8_t, 7> keys{1, 0, 1, 0, 0, 0, 9};
    // Values differ from each other, so a field written at a neighbour's offset fails its check.
    // In order they are ammo, gems, keys, health, torches, torch cycles and energizer cycles.
    w.SetWorldInfo1(11, 22, keys, 33, 44, 55, 66);
    std::array<std::string, 16> flags;
    for (int i = 0; i < 16; ++i) flags[static_cast<size_t>(i)] = "F" + std::to_string(i);
    w.SetWorldInfo2(77, flags, 88, 1);
    w.SetStartBoard(1);
    w.SetWorldName("Header");
    auto b = Encode(w);
    EXPECT_EQ(I16At(b, 4), 11);
    EXPECT_EQ(I16At(b, 6), 22);
    // The seven keys take one byte each from 8 to 14; the first and last are checked.
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[14], 9);
    EXPECT_EQ(I16At(b, 15), 33);
    EXPECT_EQ(I16At(b, 17), 1);
    EXPECT_EQ(I16At(b, 19), 44);
    EXPECT_EQ(I16At(b, 21), 55);
    EXPECT_EQ(I16At(b, 23), 66);
    EXPECT_EQ(I16At(b, 27), 77);
    EXPECT_EQ(b[29], 6);
    EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 36), "Header");
    // A flag takes 21 bytes, a length and 20 characters, and the first length is at 50. Flag 9
    // therefore has its length at 50 + 189 = 239 and its text, padded with spaces, from 240.
    EXPECT_EQ(b[30 + 20 + 21 * 9], 2);  // flag 9's length
    EXPECT_EQ(std::string(b.begin() + 51 + 21 * 9, b.begin() + 51 + 21 * 9 + 20), "F9                  ");
    EXPECT_EQ(I16At(b, 260), 88);
    EXPECT_EQ(b[264], 1);

    clsZZTWorld r;
    std::string error, warning;
    ASSERT_TRUE(r.LoadWorldFromBytes(b, error, warning)) << error;
    // The flags array has 16 entries, but a ZZT header stores the first ten, so the later ones
    // must read back empty.
    EXPECT_TRUE(r.Info() == w.Info());
    std::array<std::string, 16> back;
    int16_t score, time;
    uint8_t locked;
    r.GetWorldInfo2(score, back, time, locked);
    EXPECT_EQ(back[9], "F9");
    EXPECT_EQ(back[10], "");  // flags 10 to 15 are not part of a ZZT file
}

TEST(WorldFile, SuperHeaderConversionKeepsItsOwnBytes) {
    clsZZTWorld w;
    w.NewWorld(true);
    std::array<uint8_t, 7> keys{0, 1, 0, 1, 0, 1, 0};
    w.SetWorldInfo1(5, 6, keys, 7, 8, 321, 9);
    std::array<std::string, 16> flags;
    for (int i = 0; i < 16; ++i) flags[static_cast<size_t>(i)] = "FLAG" + std::to_string(i);
    w.SetWorldInfo2(10, flags, 12, 1);
    auto b = Encode(w);
    EXPECT_EQ(I16At(b, 4), 5);
    EXPECT_EQ(I16At(b, 15), 7);
    EXPECT_EQ(I16At(b, 19), 8);  // torches: the unused word
    EXPECT_EQ(I16At(b, 21), 9);  // energizer cycles
    EXPECT_EQ(I16At(b, 25), 10);
    // The flag table starts at 48 here, so the length of flag 15 is at 48 + 315 = 363, and
    // "FLAG15" has 6 characters.
    EXPECT_EQ(b[48 + 21 * 15], 6);  // flag 15 is stored
    EXPECT_EQ(I16At(b, 384), 12);   // time passed
    EXPECT_EQ(b[388], 1);
    EXPECT_EQ(I16At(b, 389), 321);  // the Z counter
    // Bytes the editor does not interpret survive a load and a save.
    for (size_t p : {23u, 24u, 391u, 401u, 402u, 403u}) b[p] = static_cast<uint8_t>(p & 0xFF);

    clsZZTWorld r;
    std::string error, warning;
    ASSERT_TRUE(r.LoadWorldFromBytes(b, error, warning)) << error;
    int16_t ammo, gems, health, torches, cycles, energy;
    std::array<uint8_t, 7> k;
    r.GetWorldInfo1(ammo, gems, k, health, torches, cycles, energy);
    EXPECT_EQ(torches, 8);
    EXPECT_EQ(energy, 9);
    EXPECT_EQ(cycles, 321);
    EXPECT_EQ(k, keys);
    std::array<std::string, 16> back;
    int16_t score, time;
    uint8_t locked;
    r.GetWorldInfo2(score, back, time, locked);
    EXPECT_EQ(back, flags);
    EXPECT_EQ(time, 12);
    // Comparing whole files covers both the converted fields and the bytes set by hand above, with
    // no need to name them one by one.
    EXPECT_EQ(Encode(r), b);
}

// A header as the game writes it, with a different value at every offset it reads: each value
// lands in its own field, and a changed value goes back to the offset it came from and nowhere else.
TEST(WorldFile, SuperHeaderFieldsSitAtTheGamesOffsets) {
    clsZZTWorld made;
    made.NewWorld(true);
    auto b = Encode(made);
    // The pattern runs from 0x40 to 0x7C and repeats after 61 bytes, so neighbouring bytes differ
    // and a field read one byte off gets another value.
    for (size_t p = 4; p < 404; ++p) b[p] = static_cast<uint8_t>(0x40 + p % 61);
    // The pattern also overwrote the length bytes. They are set to 20, the size of the text
    // fields, because a larger length would run past its field.
    b[27] = 20;  // name length
    for (int i = 0; i < 16; ++i) b[48 + 21 * static_cast<size_t>(i)] = 20;
    b[388] = 1;
    Put16(b, 2, 1);   // last board
    // The start board must exist, since loading replaces a missing one with board 0 and the file
    // would then not come back the same.
    Put16(b, 17, 0);  // start board
    Put16(b, 21, 1111);
    Put16(b, 25, 2222);
    Put16(b, 384, 3333);
    Put16(b, 386, 44);
    Put16(b, 389, 5555);
    Put16(b, 402, 6666);  // not the time: the game never reads it

    clsZZTWorld r;
    std::string error, warning;
    ASSERT_TRUE(r.LoadWorldFromBytes(b, error, warning)) << error;
    const WorldInfo& i = r.Info();
    EXPECT_EQ(i.EnergyCycles, 1111);
    EXPECT_EQ(i.Score, 2222);
    EXPECT_EQ(i.TimePassed, 3333);
    EXPECT_EQ(i.TimePassed2, 44);
    EXPECT_EQ(i.Locked, 1);
    EXPECT_EQ(i.TorchCycles, 5555);
    // Also proves that bytes without a field of their own, such as the word at 402, are carried
    // through.
    EXPECT_EQ(Encode(r), b);

    // The setters take a whole group of values, so each change reads the group, replaces one value
    // with 77 and writes the rest back as they were.
    struct Case {
        const char* field;
        size_t offset;
        std::function<void(clsZZTWorld&)> change;
    } cases[] = {
        {"energizer cycles", 21, [](clsZZTWorld& w) {
             int16_t a, g, h, t, tc, e;
             std::array<uint8_t, 7> k;
             w.GetWorldInfo1(a, g, k, h, t, tc, e);
             w.SetWorldInfo1(a, g, k, h, t, tc, 77);
         }},
        {"Z counter", 389, [](clsZZTWorld& w) {
             int16_t a, g, h, t, tc, e;
             std::array<uint8_t, 7> k;
             w.GetWorldInfo1(a, g, k, h, t, tc, e);
             w.SetWorldInfo1(a, g, k, h, t, 77, e);
         }},
        {"time passed", 384, [](clsZZTWorld& w) {
             int16_t s, t;
             uint8_t l;
             std::array<std::string, 16> f;
             w.GetWorldInfo2(s, f, t, l);
             w.SetWorldInfo2(s, f, 77, l);
         }},
        {"score", 25, [](clsZZTWorld& w) {
             int16_t s, t;
             uint8_t l;
             std::array<std::string, 16> f;
             w.GetWorldInfo2(s, f, t, l);
             w.SetWorldInfo2(77, f, t, l);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        clsZZTWorld w;
        // Loads again for each case, so an earlier change cannot show up in a later comparison.
        ASSERT_TRUE(w.LoadWorldFromBytes(b, error, warning)) << error;
        c.change(w);
        auto expected = b;
        // The expected file differs from the original in this one word, so a change that also
        // touched another offset fails.
        Put16(expected, c.offset, 77);
        EXPECT_EQ(Encode(w), expected);
    }
}

TEST(WorldName, TrimmedCutAndPadded) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"  Spaced  ", "Spaced"}, {"", ""}, {"   ", ""}, {"A name longer than twenty", "A name longer than t"}};
    for (const Case& c : cases) {
        clsZZTWorld w;
        w.SetWorldName(c.in);
        EXPECT_EQ(w.WorldName(), c.out) << "\"" << c.in << "\"";
        // Byte 19 is the last of the 20-byte field. It holds a letter only if the name fills the
        // field, as the cut one does with "t"; shorter names leave it 0.
        EXPECT_EQ(w.Info().WorldName[19], std::string(c.out).size() == 20 ? 't' : 0);
    }
}

TEST(SaveWorld, NamesTheWorldAfterTheFile) {
    TempDir dir;
    // The name is the last part of the path without its last extension, so "town.old.zzt" gives
    // "town.old". A backslash separates folders too. The result is cut at 20 bytes, and characters
    // that code page 437 lacks become question marks.
    struct Case {
        std::string file;
        const char* name;
    } cases[] = {{"My World.zzt", "My World"},
                 {"town.old.zzt", "town.old"},
                 {"back\\slash.zzt", "slash"},
                 {"noext", "noext"},
                 {"A very long file name indeed.zzt", "A very long file nam"},
                 {"Ch\u00e2teau.zzt", "Ch\x83teau"},  // as code page 437, not as UTF-8 bytes
                 {"\u65e5\u672c.zzt", "??"}};
    for (const Case& c : cases) {
        clsZZTWorld w;
        // Raises the unsaved flag, so the save has something to clear.
        w.SetBoardID(1, 0, 0, 22);
        std::string error;
        ASSERT_TRUE(w.SaveWorld((dir.path / c.file).string(), false, error)) << error;
        EXPECT_EQ(w.WorldName(), c.name);
        EXPECT_FALSE(w.UnsavedChanges());
        clsZZTWorld r;
        std::string warning;
        ASSERT_TRUE(r.LoadWorld((dir.path / c.file).string(), error, warning)) << error;
        EXPECT_EQ(r.WorldName(), c.name);
    }
    // The folder must hold exactly one file per case; a temporary file left behind would raise the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), std::ssize(cases))
        << "no temporary left";
}

// The bytes of the name field after the name are the file's own until the name changes.
TEST(SaveWorld, NameFieldBytesAfterTheNameStayUntilTheNameChanges) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        TempDir dir;
        clsZZTWorld made;
        made.NewWorld(super);
        made.SetWorldName("MONSTER");
        auto b = Encode(made);
        // The name's text starts at 28 in Super ZZT and 30 in ZZT, with its length in the byte
        // before.
        const size_t name = super ? 28 : 30;
        ASSERT_EQ(b[name - 1], 7);
        // Fills the 13 bytes behind "MONSTER" with characters from '-' to '1', none of them zero,
        // so clearing them would show.
        for (size_t p = name + 7; p < name + 20; ++p) b[p] = static_cast<uint8_t>('-' + p % 5);
        const std::string ext = super ? ".szt" : ".zzt";
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorldFromBytes(b, error, warning)) << error;
        // The file name gives the same world name, so nothing in the header changes and the saved
        // file matches byte for byte.
        ASSERT_TRUE(w.SaveWorld((dir.path / ("MONSTER" + ext)).string(), false, error)) << error;
        EXPECT_EQ(ReadFile(dir.path / ("MONSTER" + ext)), b);

        // A different name rewrites the whole field: 4 letters and then 16 zeros, with nothing of
        // the old bytes left.
        ASSERT_TRUE(w.SaveWorld((dir.path / ("TOWN" + ext)).string(), false, error)) << error;
        const auto renamed = ReadFile(dir.path / ("TOWN" + ext));
        ASSERT_EQ(renamed.size(), b.size());
        EXPECT_EQ(std::string(renamed.begin() + static_cast<std::ptrdiff_t>(name),
                              renamed.begin() + static_cast<std::ptrdiff_t>(name + 20)),
                  std::string("TOWN") + std::string(16, '\0'));
    }
}

TEST(SaveWorld, ForATestRunKeepsNameAndFlag) {
    TempDir dir;
    clsZZTWorld w;
    w.SetWorldName("Mine");
    w.SetBoardID(1, 0, 0, 22);
    std::string error, warning;
    // With true as the second argument the save writes a copy on the side: the open world keeps
    // its name and still counts as unsaved, although loading the copy gives the name "@kovtest".
    ASSERT_TRUE(w.SaveWorld((dir.path / "@kovtest.zzt").string(), true, error)) << error;
    EXPECT_EQ(w.WorldName(), "Mine");
    EXPECT_TRUE(w.UnsavedChanges());
    clsZZTWorld r;
    ASSERT_TRUE(r.LoadWorld((dir.path / "@kovtest.zzt").string(), error, warning)) << error;
    EXPECT_EQ(r.WorldName(), "@kovtest");
}

TEST(SaveWorld, FailureLeavesTheFileNameAndFlagAlone) {
    // The tests run as root, for whom a read-only folder is writable; these failures happen for
    // root too: a record too large, a folder in the way, a folder path that is a file, a name
    // longer than the system allows, and a write stopped half-way by the file-size limit.
    TempDir dir;
    const fs::path target = dir.path / "keep.zzt";
    // These bytes are no world, so any write that reached the target would be seen at the end of
    // each case.
    const std::vector<uint8_t> original{'o', 'r', 'i', 'g', 'i', 'n', 'a', 'l'};
    WriteFile(target, original);
    fs::create_directory(dir.path / "folder.zzt");

    struct Case {
        const char* name;
        fs::path path;
        bool tooLarge;
        rlim_t sizeCap;  // 0: none
        std::string errorHas;
    } cases[] = {
        {"board too large", target, true, 0, "Board 1 (\"Untitled\") is too large to save: "},
        {"folder in the way", dir.path / "folder.zzt", false, 0, "folder.zzt is a folder, not a file. Nothing on disk"},
        {"missing folder", dir.path / "no" / "such" / "w.zzt", false, 0,
         "The folder " + (dir.path / "no").string() + " does not exist. Nothing on disk was changed."},
        {"folder path is a file", target / "w.zzt", false, 0,
         target.string() + " is a file, not a folder. Nothing on disk was changed."},
        {"name too long", dir.path / (std::string(300, 'n') + ".zzt"), false, 0, "(File name too long)"},
        {"write cut short", target, false, 700, "could not be written (File too large). Nothing on disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsZZTWorld w;
        w.SetWorldName("Before");
        w.SetBoardID(1, 0, 0, 22);
        if (c.tooLarge) {
            // Each stat's 20000 bytes fit in its own length field, but together they make 40000,
            // more than the board's signed 16-bit size word can hold.
            for (int i = 1; i <= 2; ++i) {
                const int n = w.CreateStat(1, i, 1);
                ASSERT_GT(n, 0);
                w.board(1).StatRef(n).Length = 20000;
                w.board(1).StatRef(n).Code.assign(20000, 'x');
            }
        }
        std::string error;
        bool saved = true;
        if (c.sizeCap) {
            // The cap lives only in this block, so the checks and file reads after it run without
            // a limit. At 700 bytes the write gets past the 512 bytes before the first board and
            // then fails.
            FileSizeCap cap(c.sizeCap);
            ASSERT_TRUE(cap.Active());
            saved = w.SaveWorld(c.path.string(), false, error);
        } else {
            saved = w.SaveWorld(c.path.string(), false, error);
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_EQ(w.WorldName(), "Before");
        EXPECT_TRUE(w.UnsavedChanges());
        // Checked for every case, including those that aim at another path, because no failure may
        // touch the existing file.
        EXPECT_EQ(ReadFile(target), original);
        EXPECT_TRUE(fs::is_directory(dir.path / "folder.zzt"));
    }
    // The two entries are keep.zzt and folder.zzt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2) << "no temporary left";
}

// Runs f in a child process that has given up root first (root may write anywhere, so only
// an ordinary user meets a permission), and returns what f returned; nullopt when the child
// could not become an ordinary user.
std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& f) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The group is given up first, because after setuid the process no longer has the right to
        // change it. A process that is not root keeps its user and goes straight on.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string out = f();
        // The child leaves with _exit, so it neither runs the test program's exit handlers nor
        // flushes output buffers copied from the parent.
        if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    // Reads until the child's end of the pipe closes. The parent has closed its own write end, or
    // the loop would never finish. Waiting comes after reading, because a child blocked on a full
    // pipe would never exit.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as a failure too, as does any exit code but 0.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// A folder the ordinary user of AsOrdinaryUser can enter, removed with the object: the test's
// own temporary folder when it can, else one in the system's shared temporary folders (a checkout
// in /root or in a mktemp -d folder is closed to other users). Empty when there is none.
class OpenFolder {
public:
    // Leaves path empty when no candidate can be entered, and callers must test for that before
    // using it.
    OpenFolder() {
        if (Enterable(dir_.path)) {
            path = dir_.path;
            return;
        }
        for (const char* shared : {"/tmp", "/var/tmp"}) {
            // mkdtemp needs the six X at the end and writes the real name over them, so it gets
            // the string's own writable buffer.
            std::string templ = std::string(shared) + "/kovio-open-XXXXXX";
            if (!::mkdtemp(templ.data())) continue;
            // Recorded before the check, so a folder that turns out to be closed is removed by the
            // destructor as well.
            made_.push_back(templ);
            if (Enterable(templ)) {
                path = templ;
                return;
            }
        }
    }
    ~OpenFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        for (const fs::path& p : made_) fs::remove_all(p, ec);
    }
    fs::path path;

private:
    // Opens the folder itself to others and then tries to enter it as the ordinary user.
    // Permission bits alone would not tell, because a closed folder further up the path also
    // blocks the way.
    static bool Enterable(const fs::path& p) {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec, ec);
        const auto enters = AsOrdinaryUser([&p] { return std::string(::access(p.c_str(), X_OK) == 0 ? "y" : "n"); });
        return enters && *enters == "y";
    }
    TempDir dir_;
    std::vector<fs::path> made_;
};

TEST(SaveWorld, PermissionsTheUserLacksAreNamed) {
    OpenFolder dir;
    if (dir.path.empty())
        GTEST_SKIP() << "no folder here that an ordinary user may enter (the test's temporary folder lies in a "
                        "folder closed to other users, and so do /tmp and /var/tmp, or no ordinary user exists)";
    const fs::path locked = dir.path / "locked", old = locked / "old.zzt", closed = dir.path / "closed";
    fs::create_directory(locked);
    fs::create_directory(closed);
    WriteFile(old, {'o', 'l', 'd'});
    fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Comes after old.zzt has been written, since no file can be created by an ordinary owner once
    // the write bits are gone.
    fs::permissions(locked, readOnly);
    fs::permissions(closed, fs::perms::owner_all);  // others may not even look inside
    struct Case {
        fs::path path;
        std::string expected;
    } cases[] = {
        {locked / "new.zzt",
         "Permission denied: the folder " + locked.string() + " does not let you create files in it."},
        {old, "Permission denied: " + old.string() + " may not be written."},
        {closed / "new.zzt",
         "Permission denied: the folder " + closed.string() + " does not let you create files in it."},
        {closed / "sub" / "new.zzt", "Permission denied: the folder " + closed.string() + " may not be looked into."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // The save runs in a child process, where a failed expectation would not reach this test's
        // result. The two messages therefore come back as one string, joined by a bar.
        const auto said = AsOrdinaryUser([&] {
            clsZZTWorld w;
            std::string error;
            if (w.SaveWorld(c.path.string(), false, error)) return std::string("saved");
            return error + "|" + kovbytes::WriteObstacle(c.path.string());
        });
        if (!said) GTEST_SKIP() << "no ordinary user to run the save as";
        // WriteObstacle gives just the reason; SaveWorld adds that nothing on disk was changed.
        EXPECT_EQ(*said, c.expected + " Nothing on disk was changed.|" + c.expected);
    }
    EXPECT_EQ(ReadFile(old), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // An owner who is not root could not delete old.zzt from a folder without write permission, so
    // it is given back before cleaning up.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(SaveWorld, ANameAtTheSystemsLengthLimitSaves) {
    // The temporary file must not make the name longer than the folder allows.
    TempDir dir;
    // 251 letters and 4 for the extension make 255, the usual limit for a file name on Linux. A
    // temporary name made by adding to this one would be refused.
    const fs::path target = dir.path / (std::string(251, 'w') + ".zzt");
    WriteFile(target, {'o', 'l', 'd'});
    clsZZTWorld w;
    std::string error;
    ASSERT_TRUE(w.SaveWorld(target.string(), false, error)) << error;
    EXPECT_EQ(ReadFile(target), Encode(w));
    EXPECT_EQ(w.WorldName(), std::string(20, 'w'));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SaveWorld, ReplacesAnExistingFileCompletely) {
    TempDir dir;
    const fs::path target = dir.path / "big.zzt";
    // Much longer than the new world, so old bytes left behind its end would make the comparison
    // fail.
    WriteFile(target, std::vector<uint8_t>(200000, 0xEE));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.SaveWorld(target.string(), false, error)) << error;
    auto bytes = ReadFile(target);
    EXPECT_EQ(bytes, Encode(w));
    // The permissions set by hand, read and write for the owner and read for the group, must
    // outlast the replacement.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(LoadWorld, FailuresLeaveTheOpenWorldAsItWas) {
    TempDir dir;
    clsZZTWorld good = Marked();
    auto valid = Encode(good);
    fs::create_directory(dir.path / "dir.zzt");
    WriteFile(dir.path / "empty.zzt", {});
    WriteFile(dir.path / "one.zzt", {0xFF});
    auto shortFile = valid;
    // Board 2 is the last record and has just the player's stat, so losing 10 bytes cuts into stat
    // 0.
    shortFile.resize(valid.size() - 10);
    WriteFile(dir.path / "short.zzt", shortFile);
    auto typeless = valid;
    // A zero type word can be accepted if the caller answers a question. This test passes no
    // callback, so the load fails with an error instead.
    typeless[0] = typeless[1] = 0;
    WriteFile(dir.path / "typeless.zzt", typeless);

    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"missing.zzt", "The file could not be opened (No such file or directory)."},
        {"dir.zzt", "This is a folder, not a file."},
        {"empty.zzt", "The file is empty."},
        {"one.zzt", "The file is too short to be a world (1 byte)."},
        {"short.zzt", "Board 2 is cut short: the file ends inside stat 0."},
        {"typeless.zzt", "This is not a ZZT or Super ZZT world: its type word is 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        clsZZTWorld w = Marked();
        w.SetBoardID(0, 3, 3, 22);  // unsaved changes, which must survive too
        const auto before = Encode(w);
        std::string error, warning;
        EXPECT_FALSE(w.LoadWorld((dir.path / c.file).string(), error, warning));
        EXPECT_EQ(error, c.error);
        // Encoding the world before and after compares the header and all boards in one step.
        EXPECT_EQ(Encode(w), before);
        EXPECT_TRUE(w.UnsavedChanges());
        EXPECT_EQ(w.StartBoard(), 2);
    }
}

TEST(LoadWorld, UnidentifiedTypeAsksFirst) {
    clsZZTWorld source = Marked();
    auto bytes = Encode(source);
    bytes[0] = bytes[1] = 0;
    std::string error, warning;

    clsZZTWorld yes;
    int asked = 0;
    ASSERT_TRUE(yes.LoadWorldFromBytes(bytes, error, warning, [&](clsZZTWorld::LoadQuestion q, const std::string& text) {
        EXPECT_EQ(q, clsZZTWorld::LoadQuestion::UnidentifiedType);
        EXPECT_EQ(text, "This world doesn't have an identifiable type. Load anyway?");
        // The comma operator counts the call and then answers true, which loads the file as a ZZT
        // world.
        return ++asked, true;
    })) << error;
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(yes.IsSuperZZT());
    EXPECT_EQ(yes.BoardName(2), "Third");
    EXPECT_EQ(yes.Info().WorldType, -1);  // saved again, the game recognises it

    clsZZTWorld no = Marked();
    no.SetUnsavedChanges(true);
    // Declining is not an error, so the old text must be cleared and not left for the caller to
    // show.
    error = "stale";
    EXPECT_FALSE(no.LoadWorldFromBytes(bytes, error, warning, [](clsZZTWorld::LoadQuestion, const std::string&) { return false; }));
    EXPECT_EQ(error, "");
    // Unlike the failures above, declining does not keep the open world: the third board and the
    // name are gone, and a new, unsaved-flag-free ZZT world takes their place.
    EXPECT_EQ(no.BoardCount(), 1);
    EXPECT_EQ(no.WorldName(), "Untitled");
    EXPECT_FALSE(no.UnsavedChanges());
    EXPECT_FALSE(no.IsSuperZZT());

    // Known types are never asked about.
    clsZZTWorld known;
    // If the question were asked here, the answer false would stop the load and the count would
    // rise to 2.
    EXPECT_TRUE(known.LoadWorldFromBytes(Encode(source), error, warning, [&](clsZZTWorld::LoadQuestion, const std::string&) { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
}

TEST(LoadWorld, SizeFieldsThatCannotBeRightAreRepairedByContent) {
    clsZZTWorld source = Marked();
    // Gives board 1's player some code, so reading by content has to follow a stat of variable
    // length to find where board 2 begins.
    source.SetObjectOOP(1, 0, "@p\r\n");
    auto bytes = Encode(source);
    // Zero every size field, as one third-party writer did.
    std::vector<size_t> starts;
    // Finds the record starts by following the size fields, which has to happen before they are
    // zeroed.
    for (size_t off = 512, i = 0; i <= 2; ++i) {
        starts.push_back(off);
        off += 2 + static_cast<size_t>(I16At(bytes, off));
    }
    for (size_t s : starts) bytes[s] = bytes[s + 1] = 0;

    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorldFromBytes(bytes, error, warning)) << error;
    EXPECT_EQ(warning, "The size fields of boards 0 to 2 did not match their content; boards were read by their content.");
    ExpectSameWorld(w, source);
    EXPECT_EQ(Encode(w), Encode(source));  // sizes mended on saving

    // One bad field, the rest right.
    auto one = Encode(source);
    // The low byte comes first, so the two bytes make 0x7FFF, a size of 32767, far more than the
    // record holds.
    one[starts[1]] = 0xFF;
    one[starts[1] + 1] = 0x7F;
    warning.clear();
    ASSERT_TRUE(w.LoadWorldFromBytes(one, error, warning)) << error;
    EXPECT_EQ(warning, "Board 1's size field did not match its content; boards were read by their content.");
    ExpectSameWorld(w, source);
}

TEST(LoadWorld, PaddingInsideARecordIsSkippedByTheSizeField) {
    clsZZTWorld source = Marked();
    auto bytes = Encode(source);
    // Where board 1 begins is also the end of board 0's content, which is where the padding goes.
    const size_t second = 512 + 2 + static_cast<size_t>(I16At(bytes, 512));
    const int size = I16At(bytes, 512);
    bytes.insert(bytes.begin() + static_cast<long>(second), 5, 0xAA);
    // The size is raised by the 5 inserted bytes, low byte first. Field and padding then agree,
    // and the loader can step over the surplus to reach board 1.
    bytes[512] = static_cast<uint8_t>((size + 5) & 0xFF);
    bytes[513] = static_cast<uint8_t>((size + 5) >> 8);
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorldFromBytes(bytes, error, warning)) << error;
    EXPECT_EQ(warning, "Board 0 had 5 unused bytes after its content; they were dropped.");
    ExpectSameWorld(w, source);
}

TEST(LoadWorld, BoardWithoutStatsIsFoundByItsSizeField) {
    // Board 1's stat count is out of range: its stat bytes are skipped by the size field.
    auto b0 = ZZTRecord("zero", FillRuns(1500, 0, 0), {{1, 1}});
    // The last argument puts 200 in the record as its stat count, though it holds two stats; a
    // list ends at stat 150.
    auto b1 = ZZTRecord("one", FillRuns(1500, 0, 0), {{2, 2}, {3, 3, 4, {'@', 'a', 'b', '\r'}}}, 200);
    auto b2 = ZZTRecord("two", FillRuns(1500, 22, 1), {{4, 4}});
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorldFromBytes(ZZTWorldFile({b0, b1, b2}), error, warning)) << error;
    // -1 means the board has no stat list, as distinct from 0, a list with just the player.
    EXPECT_EQ(w.StatCount(1), -1);
    EXPECT_EQ(w.BoardName(2), "two");
    EXPECT_EQ(w.BoardID(2, 0, 0), 22);
    EXPECT_NE(warning.find("Board 1's stat count (200) is out of range"), std::string::npos) << warning;

    // Without a usable size field the next board cannot be found.
    b1[0] = b1[1] = 0;
    EXPECT_FALSE(w.LoadWorldFromBytes(ZZTWorldFile({b0, b1, b2}), error, warning));
    EXPECT_EQ(error, "Board 1's stat count is out of range and its size field (0) does not say where board 2 begins.");
    // Board 2 is still the one from the first load, so the refused file changed nothing.
    EXPECT_EQ(w.BoardName(2), "two");
}

TEST(LoadWorld, HeaderProblemsAreRefused) {
    auto board = ZZTRecord("b", FillRuns(1500, 0, 0), {{1, 1}});
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {ZZTWorldFile({board}, 300), "The world header gives 300 as its last board number; it must be 0 to 255."},
        {ZZTWorldFile({board}, -1), "The world header gives -1 as its last board number; it must be 0 to 255."},
        {ZZTWorldFile({board}, 1), "The file is cut short: board 1 is missing (the header lists boards 0 to 1)."},
        {std::vector<uint8_t>{0xFF, 0xFF, 0, 0, 0}, "The file is cut short: it ends inside the world header."},
        {std::vector<uint8_t>(300, 0xFE), "The file is cut short: it ends inside the world header."},
    };
    // The low byte is already 0xFE, so the type word becomes 0xFFFE.
    cases[4].bytes[1] = 0xFF;  // type -2: a Super ZZT header cut at 300 bytes
    for (const Case& c : cases) {
        clsZZTWorld w = Marked();
        std::string error, warning;
        EXPECT_FALSE(w.LoadWorldFromBytes(c.bytes, error, warning));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(w.BoardName(2), "Third");
    }
}

TEST(LoadWorld, MissingStartBoardBecomesTheTitleScreen) {
    clsZZTWorld source = Marked();
    // SetStartBoard takes a number that has no board, which is how the test gets such a file; the
    // repair happens on loading.
    source.SetStartBoard(40);
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorldFromBytes(Encode(source), error, warning)) << error;
    EXPECT_EQ(w.StartBoard(), 0);
    EXPECT_EQ(warning, "The start board (40) does not exist; board 0 is the start board now.");
}

TEST(Boards, CreateNewBoardStopsAt255) {
    for (bool super : {false, true}) {
        clsZZTWorld w;
        w.NewWorld(super);
        // Boards 0 and 1 exist already, so the first new number is 2.
        for (int expect = 2; expect <= 255; ++expect) ASSERT_EQ(w.CreateNewBoard(), expect);
        EXPECT_EQ(w.board(255).Width(), super ? 96 : 60);
        EXPECT_EQ(w.BoardName(255), "Untitled");
        // The mark shows whether the refused call wrote over the last board.
        w.SetBoardName(255, "Last");
        EXPECT_EQ(w.CreateNewBoard(), -1);
        EXPECT_EQ(w.BoardCount(), 255);
        EXPECT_EQ(w.BoardName(255), "Last");
    }
}

TEST(Boards, DeleteBoardRepairsExitsPassagesAndStart) {
    clsZZTWorld w;
    w.CreateNewBoard();
    w.CreateNewBoard();
    w.CreateNewBoard();  // boards 0 to 4
    for (int b = 0; b <= 4; ++b) w.SetBoardName(b, "B" + std::to_string(b));
    // One exit points below the deleted board, one at it and two above it, so each kind of repair
    // is tested.
    w.SetBoardInfo(0, 1, 0, 0, 1, 2, 3, 4, 0);  // exits N 1, S 2, W 3, E 4
    w.SetBoardInfo(4, 1, 0, 0, 0, 2, 0, 0, 0);
    // A passage to board 4 and a non-passage stat with P3 4 on board 1.
    w.SetBoardID(1, 5, 5, 11);
    int n = w.CreateStat(1, 5, 5);
    w.board(1).StatRef(n).P3 = 4;
    w.SetBoardID(1, 6, 5, 36);
    int m = w.CreateStat(1, 6, 5);
    w.board(1).StatRef(m).P3 = 4;
    w.SetStartBoard(2);

    w.DeleteBoard(2);
    EXPECT_EQ(w.BoardCount(), 3);
    // Numbers from the deleted one upwards drop by one: 4 becomes 3, 3 becomes 2, and 2 itself
    // becomes 1. Lower numbers stay.
    EXPECT_EQ(w.StartBoard(), 1);
    EXPECT_EQ(w.BoardName(2), "B3");
    EXPECT_EQ(w.BoardName(3), "B4");
    // The last slot is emptied once its board has moved down.
    EXPECT_FALSE(w.board(4).HasStatList());
    const BoardInfo& i = w.board(0).Info();
    EXPECT_EQ(i.BoardN, 1);
    EXPECT_EQ(i.BoardS, 1);
    EXPECT_EQ(i.BoardW, 2);
    EXPECT_EQ(i.BoardE, 3);
    EXPECT_EQ(w.board(3).Info().BoardS, 1);  // the old board 4, pointing at the deleted one
    EXPECT_EQ(w.board(1).GetStat(n).P3, 3);
    // P3 is a board number only for a passage, so the same value 4 on element 36 must not be
    // changed.
    EXPECT_EQ(w.board(1).GetStat(m).P3, 4);

    // The title screen cannot be deleted, and neither -1 nor 4 names a board now that the last is
    // 3.
    for (int bad : {0, -1, 4}) {
        w.DeleteBoard(bad);
        EXPECT_EQ(w.BoardCount(), 3) << bad;
    }
}

TEST(Tiles, BoundsAndTheUnsavedFlag) {
    clsZZTWorld w;
    struct Case {
        int b, x, y;
        bool inside;
    } cases[] = {{1, 0, 0, true}, {1, 59, 24, true}, {1, 60, 0, false}, {1, 0, 25, false},
                 {1, -1, 3, false}, {-1, 0, 0, false}, {256, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.b) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Starts each case with no wall from the one before and with the flag down.
        w.NewWorld(false);
        w.SetBoardID(c.b, c.x, c.y, 22);
        // The flag goes up even if the cell or board does not exist and no tile changes; reading
        // such a place gives 0.
        EXPECT_TRUE(w.UnsavedChanges());
        w.SetBoardCol(c.b, c.x, c.y, 0x0F);
        EXPECT_EQ(w.BoardID(c.b, c.x, c.y), c.inside ? 22 : 0);
        EXPECT_EQ(w.BoardCol(c.b, c.x, c.y), c.inside ? 0x0F : 0);
    }
    // Only tile writes and board loads set the flag.
    w.NewWorld(false);
    w.SetBoardName(1, "x");
    w.CreateNewBoard();
    w.CreateStat(1, 3, 3);
    w.SetWorldName("y");
    w.ChangeAllTiles(0, 256, 22, 256);
    EXPECT_FALSE(w.UnsavedChanges());
    EXPECT_EQ(w.BoardID(2, 0, 0), 22);  // ChangeAllTiles reached the last board
}

TEST(BoardFiles, SaveAndLoadInTheWorldsKind) {
    TempDir dir;
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w;
        w.NewWorld(super);
        w.SetBoardName(1, "Exported");
        w.SetBoardID(1, 2, 2, 88);
        w.SetBoardCol(1, 2, 2, 0x1E);
        const fs::path file = dir.path / (super ? "b.szt.brd" : "b.brd");
        std::string error, warning;
        ASSERT_TRUE(w.SaveBoard(1, file.string(), error)) << error;
        const auto bytes = ReadFile(file);
        EXPECT_EQ(bytes[2], 8);
        // The size word does not count itself, so it is 2 less than the file's length.
        EXPECT_EQ(I16At(bytes, 0), static_cast<int>(bytes.size()) - 2);

        clsZZTWorld r;
        r.NewWorld(super);
        // Loads into board 0 although the file came from board 1; a board file does not remember
        // its number.
        ASSERT_TRUE(r.LoadBoard(0, file.string(), error)) << error;
        EXPECT_TRUE(r.UnsavedChanges());
        EXPECT_EQ(r.BoardName(0), "Exported");
        // Element 88 survives in a Super ZZT file and becomes 0 in a ZZT one, while the colour is
        // kept in both.
        EXPECT_EQ(r.BoardID(0, 2, 2), super ? 88 : 0);
        EXPECT_EQ(r.BoardCol(0, 2, 2), 0x1E);

        // The successful load raised the flag. Lowering it lets the loop show that a failed load
        // leaves it alone.
        r.SetUnsavedChanges(false);
        WriteFile(dir.path / "empty.brd", {});
        const struct {
            const char* file;
            const char* error;
        } bad[] = {
            {"none.brd", "The file could not be opened (No such file or directory)."},
            {"empty.brd", "The file is empty."},
            {".", "This is a folder, not a file."},
        };
        for (const auto& c : bad) {
            SCOPED_TRACE(c.file);
            EXPECT_FALSE(r.LoadBoard(0, (dir.path / c.file).string(), error));
            EXPECT_EQ(error, c.error);
            EXPECT_FALSE(r.UnsavedChanges());
            EXPECT_EQ(r.BoardName(0), "Exported");
        }
        EXPECT_FALSE(r.LoadBoard(300, file.string(), error));
        EXPECT_EQ(error, "There is no board 300.");
    }
}

// A board file of the other kind is refused by its kind, never decoded into a garbage board;
// a file of the right kind with bytes after its record still loads.
TEST(BoardFiles, OtherKindIsRefusedByItsKind) {
    TempDir dir;
    // The plain case is a title screen with three walls (off the board in ZZT): as a Super ZZT
    // file read as ZZT it decodes without complaint into garbage. The busy one adds an object.
    for (const bool busy : {false, true}) {
      for (const bool super : {false, true}) {
        SCOPED_TRACE(std::string(super ? "Super ZZT file" : "ZZT file") + (busy ? ", busy board" : ", title screen"));
        clsZZTWorld w;
        w.NewWorld(super);
        const int source = busy ? 1 : 0;
        w.SetBoardName(source, "Elsewhere");
        for (const auto& [x, y] : {std::pair{30, 33}, {36, 33}, {30, 36}}) {
            w.SetBoardID(source, x, y, 22);
            w.SetBoardCol(source, x, y, 0x0F);
        }
        if (busy) {
            // Four elements in turn, 20 to 23, so no two neighbours are alike and the row cannot
            // be stored as one long run.
            for (int x = 0; x < 30; ++x) w.SetBoardID(1, x, 3, static_cast<uint8_t>(20 + x % 4));
            w.SetBoardID(1, 10, 10, 36);
            const int n = w.CreateStat(1, 10, 10);
            w.SetObjectOOP(1, n, "@Guard\r#end\r");
        }
        const fs::path file = dir.path / (super ? "super.brd" : "zzt.brd");
        std::string error, warning;
        ASSERT_TRUE(w.SaveBoard(source, file.string(), error)) << error;

        clsZZTWorld r;
        // The receiving world is of the other kind, and its board gets its own name so a replaced
        // board would be seen.
        r.NewWorld(!super);
        r.SetBoardName(1, "Kept");
        r.SetUnsavedChanges(false);
        EXPECT_FALSE(r.LoadBoard(1, file.string(), error, warning));
        EXPECT_EQ(error, super ? "The file holds a Super ZZT board, not a ZZT board."
                               : "The file holds a ZZT board, not a Super ZZT board.");
        EXPECT_EQ(r.BoardName(1), "Kept");
        EXPECT_FALSE(r.UnsavedChanges());

        auto padded = ReadFile(file);
        // The 16 zeros lie outside the record's size. They must not make the loader take the file
        // for one of the other kind.
        padded.insert(padded.end(), 16, 0);
        WriteFile(dir.path / "padded.brd", padded);
        clsZZTWorld same;
        same.NewWorld(super);
        ASSERT_TRUE(same.LoadBoard(1, (dir.path / "padded.brd").string(), error, warning)) << error;
        EXPECT_EQ(same.BoardName(1), "Elsewhere");
      }
    }
}
