// Files that are not plain files, links and temporaries: loading reads only regular files,
// saving replaces only regular files (following links to them), leaves no temporary behind and
// keeps the replaced file's owner, group and permissions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "support/fifo.h"
#include "world/bytes.h"
#include "world/zztworld.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

// Uses lstat, which looks at the name itself: a link to a pipe gives false, and so does a missing
// path.
bool IsFifo(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// list. Names beginning with a dot are included, which is how a leftover temporary would show up;
// subfolders are not entered.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(OddFiles, LoadingRefusesWhatIsNotARegularFile) {
    TempDir dir;
    Fifo fifo(dir.path / "pipe.zzt");
    // A relative link target is resolved from the folder that holds the link, not from the working
    // directory, so the bare name is enough.
    fs::create_symlink("pipe.zzt", dir.path / "link-to-pipe.zzt");
    fs::create_directory(dir.path / "folder.zzt");
    struct Case {
        fs::path path;
        const char* error;
    } cases[] = {
        {fifo.path, "This is a named pipe (FIFO), not a file."},
        {dir.path / "link-to-pipe.zzt", "This is a named pipe (FIFO), not a file."},
        {"/dev/null", "This is a device, not a file."},
        {dir.path / "folder.zzt", "This is a folder, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        clsZZTWorld w;
        // The name is a marker: a refused load must leave the world already in memory as it was.
        w.SetWorldName("Kept");
        std::string error, warning;
        EXPECT_FALSE(w.LoadWorld(c.path.string(), error, warning));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(w.WorldName(), "Kept");
        EXPECT_FALSE(w.LoadBoard(1, c.path.string(), error, warning));
        EXPECT_EQ(error, c.error);
    }
}

TEST(OddFiles, SavingReplacesOnlyRegularFilesAndFollowsLinksToThem) {
    TempDir dir;
    Fifo fifo(dir.path / "pipe.zzt");
    WriteFile(dir.path / "real.zzt", {'o', 'l', 'd'});
    fs::create_symlink("real.zzt", dir.path / "link.zzt");
    fs::create_symlink("pipe.zzt", dir.path / "link-to-pipe.zzt");
    // Creating a link does not check its target. Nothing ever makes sub/new.zzt beforehand, so
    // this link dangles and the save has to create the file at its far end.
    fs::create_symlink("sub/new.zzt", dir.path / "link-to-new.zzt");
    fs::create_directory(dir.path / "sub");
    // Each link names the other, so following either one never reaches a file and the system gives
    // up with an error.
    fs::create_symlink("loop-b.zzt", dir.path / "loop-a.zzt");
    fs::create_symlink("loop-a.zzt", dir.path / "loop-b.zzt");
    fs::create_directory(dir.path / "folder");
    fs::create_symlink("folder", dir.path / "link-to-folder.zzt");

    clsZZTWorld w;
    w.SetBoardID(1, 3, 3, 22);
    // Encoded once, so both successful cases can be compared with the same bytes.
    const auto bytes = Encode(w);
    struct Case {
        const char* name;
        const char* errorHas;  // empty: saved
        fs::path written;      // where the world must then be
    } cases[] = {
        {"pipe.zzt", "pipe.zzt is a named pipe (FIFO), not a file. Nothing on disk was changed.", {}},
        {"link-to-pipe.zzt", "pipe.zzt is a named pipe (FIFO), not a file. Nothing on disk was changed.", {}},
        {"loop-a.zzt", "loop-a.zzt cannot be followed (Too many levels of symbolic links).", {}},
        {"link-to-folder.zzt", "folder is a folder, not a file. Nothing on disk was changed.", {}},
        {"link.zzt", "", dir.path / "real.zzt"},
        {"link-to-new.zzt", "", dir.path / "sub" / "new.zzt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool ok = kovbytes::WriteFileAtomically((dir.path / c.name).string(), bytes, error);
        if (c.errorHas[0]) {
            EXPECT_FALSE(ok);
            // Only part of the message is matched, because the temporary folder's path differs
            // from run to run.
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(ReadFile(c.written), bytes);
            // Renaming a new file over the link would leave the right bytes readable under this
            // name, yet the link would be gone; this check catches that.
            EXPECT_TRUE(fs::is_symlink(dir.path / c.name)) << "the link stays a link";
        }
    }
    // A rename would replace a pipe without complaint, so the refusals above are confirmed on disk
    // as well as by their messages.
    EXPECT_TRUE(IsFifo(dir.path / "pipe.zzt"));
    EXPECT_TRUE(fs::is_directory(dir.path / "folder"));
    // Nothing but what the test made, and the file created through the dangling link.
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"folder", "link-to-folder.zzt", "link-to-new.zzt",
                                                        "link-to-pipe.zzt", "link.zzt", "loop-a.zzt", "loop-b.zzt",
                                                        "pipe.zzt", "real.zzt", "sub"}));
    // A temporary placed beside the link's target, rather than beside the link, would be left in
    // this folder.
    EXPECT_EQ(Names(dir.path / "sub"), std::vector<std::string>{"new.zzt"});
}

// A save killed after naming its temporary leaves one file of a fixed name, which the next save
// of the same target removes; a save never leaves one of its own.
TEST(OddFiles, TheNextSaveRemovesALeftoverTemporary) {
    TempDir dir;
    const fs::path target = dir.path / "world.zzt";
    const fs::path leftover = dir.path / kovbytes::TemporaryNameFor("world.zzt");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(leftover.filename().string().rfind(".kovtmp-", 0), 0u);
    // Were the names equal, saving one world could remove the temporary belonging to another in
    // the same folder.
    EXPECT_NE(kovbytes::TemporaryNameFor("world.zzt"), kovbytes::TemporaryNameFor("other.zzt"));
    WriteFile(leftover, std::vector<uint8_t>(5000, 0xEE));
    clsZZTWorld w;
    // Round 0 meets the planted leftover and has no target yet. Rounds 1 and 2 replace an existing
    // world.zzt, so a temporary found then would be the save's own.
    for (int round = 0; round < 3; ++round) {
        w.SetBoardID(1, round, 0, 22);
        std::string error;
        ASSERT_TRUE(w.SaveWorld(target.string(), false, error)) << error;
        EXPECT_EQ(Names(dir.path), std::vector<std::string>{"world.zzt"}) << "round " << round;
    }
}

TEST(OddFiles, ASaveKeepsPermissionsOwnerAndGroup) {
    TempDir dir;
    const fs::path target = dir.path / "shared.zzt";
    WriteFile(target, {'o', 'l', 'd'});
    // Set explicitly because the mode of a new file depends on the umask. With a umask of 022 a
    // fresh file would usually get 0644, so 0640 shows that the mode was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // Root may give the file to anyone; others only to a group of their own.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (::geteuid() == 0) {
        // chown takes plain numbers, so no account with this id has to exist. It differs from
        // root's own id, which a newly created file would otherwise get.
        uid = 4321;
        gid = 4321;
    } else {
        // Asked with size 0, getgroups only returns how many groups there are; a failure, -1, is
        // treated as none.
        std::vector<gid_t> groups(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
        if (!groups.empty()) groups.resize(static_cast<size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
        // The group must differ from the effective one, which a new file commonly gets anyway;
        // otherwise a save that forgot the group would pass.
        const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end()) GTEST_SKIP() << "not root and in one group only: an owner cannot be changed";
        gid = *other;
    }
    ASSERT_EQ(::chown(target.c_str(), uid, gid), 0);

    clsZZTWorld w;
    std::string error;
    ASSERT_TRUE(w.SaveWorld(target.string(), false, error)) << error;
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits: 0100640
    // becomes 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
    EXPECT_EQ(ReadFile(target), Encode(w));
}

// A hard link keeps the old content: a save replaces the file rather than writing into it.
TEST(OddFiles, AHardLinkKeepsTheOldContent) {
    TempDir dir;
    const fs::path target = dir.path / "world.zzt";
    WriteFile(target, {'o', 'l', 'd'});
    // Both names now share one inode. Writing in place would change what copy.zzt reads, while a
    // rename over world.zzt moves only that name to the new content.
    fs::create_hard_link(target, dir.path / "copy.zzt");
    clsZZTWorld w;
    std::string error;
    ASSERT_TRUE(w.SaveWorld(target.string(), false, error)) << error;
    EXPECT_EQ(ReadFile(dir.path / "copy.zzt"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(ReadFile(target), Encode(w));
}
