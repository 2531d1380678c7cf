// Whole-file reading of regular files only, and the write-then-rename save shared by world, board
// and recovery files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/bytes.h"

namespace {

namespace fs = std::filesystem;

// The path as the user should read it: absolute, without "." parts.
fs::path Shown(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// The folder a new file at target goes into.
fs::path FolderOf(const fs::path& target) {
    return Shown(target).parent_path();
}

// Why files cannot be made in folder, when the reason is the folder's permissions.
std::string FolderPermission(const fs::path& folder) {
    return "Permission denied: the folder " + folder.string() + " does not let you create files in it.";
}


std::string Reason(int err) { return std::strerror(err); }

// What a path that is not a regular file is, for messages ("a folder").
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotAFile(mode_t mode) {
    const std::string kind = KindOf(mode);
    return kind == "not a regular file" ? "This is not a regular file." : "This is " + kind + ", not a file.";
}

// Follows symbolic links from `path` to what they finally name, which need not exist (a link
// to a file not yet written). False with errno ELOOP for a loop or a chain too long.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& retTarget) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            retTarget = p;
            return true;
        }
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    errno = ELOOP;
    return false;
}

// 64-bit FNV-1a: a short name of fixed form for each target's temporary file.
uint64_t NameHash(const std::string& s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool WriteAll(int fd, const std::vector<uint8_t>& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace kovbytes {

std::string PathObstacle(const std::string& path) {
    if (path.empty()) return "No file name was given.";
    std::error_code ec;
    const fs::path target = Shown(path);
    // From the root down, the first part that is missing or is no folder is the one to name. The
    // path is walked as written: the system passes through x to resolve x/.., so x must exist.
    fs::path written = fs::absolute(path, ec);
    if (ec) written = path;
    fs::path walked;
    for (const fs::path& part : written.parent_path()) {
        const fs::path above = walked;
        walked /= part;
        if (part == "." || part == "..") continue;  // checked as the folder they lead from
        const fs::file_status st = fs::status(walked, ec);
        if (ec == std::errc::permission_denied)
            return "Permission denied: the folder " + above.lexically_normal().string() + " may not be looked into.";
        if (!fs::exists(st)) return "The folder " + walked.lexically_normal().string() + " does not exist.";
        if (!fs::is_directory(st)) return walked.lexically_normal().string() + " is a file, not a folder.";
    }
    if (fs::is_directory(target, ec)) return target.string() + " is a folder, not a file.";
    return {};
}

std::string WriteObstacle(const std::string& path) {
    std::string obstacle = PathObstacle(path);
    if (!obstacle.empty()) return obstacle;
    const fs::path target = Shown(path);
    std::error_code ec;
    if (fs::exists(target, ec)) {
        if (::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            return errno == EROFS ? target.string() + " is on a read-only file system."
                                  : "Permission denied: " + target.string() + " may not be written.";
        return {};
    }
    const fs::path folder = FolderOf(target);
    if (::access(folder.c_str(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        return errno == EROFS ? "The folder " + folder.string() + " is on a read-only file system."
                              : FolderPermission(folder);
    return {};
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& retData, std::string& retError,
                   uintmax_t maxBytes) {
    if (path.empty()) {
        retError = "No file name was given.";
        return false;
    }
    // Only a regular file is opened: a named pipe would block and a device could be endless.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        retError = "The file could not be opened (" + Reason(errno) + ").";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        retError = NotAFile(st.st_mode);
        return false;
    }
    // Non-blocking, in case something else was put in its place since: that is refused too.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        retError = "The file could not be opened (" + Reason(errno) + ").";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        retError = NotAFile(st.st_mode);
        return false;
    }
    const auto size = static_cast<uintmax_t>(st.st_size);
    if (size > maxBytes) {
        retError = maxBytes == kMaxWorldFileBytes
                       ? "The file is too large (" + std::to_string(size) + " bytes) to be a world or board."
                       : "The file is too large (" + std::to_string(size) + " bytes; at most " +
                             std::to_string(maxBytes) + " can be used).";
        return false;
    }
    retData.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < retData.size()) {
        const ssize_t n = ::read(fd, retData.data() + done, retData.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            retError = "The file could not be read (" + Reason(errno) + ").";
            return false;
        }
        if (n == 0) break;  // it became shorter meanwhile
        done += static_cast<size_t>(n);
    }
    retData.resize(done);
    return true;
}

std::string NotARegularFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "The file could not be opened (" + Reason(errno) + ").";
    return S_ISREG(st.st_mode) ? std::string() : NotAFile(st.st_mode);
}

std::string TemporaryNameFor(const std::string& fileName) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(NameHash(fileName)));
    return std::string(".kovtmp-") + hex;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data, std::string& retError) {
    if (path.empty()) {
        retError = "No file name was given.";
        return false;
    }
    const std::string unchanged = " Nothing on disk was changed.";
    // Replace what a link names, not the link itself.
    fs::path target;
    if (!FollowLinks(path, target)) {
        retError = "The symbolic link " + Shown(path).string() + " cannot be followed (" + Reason(errno) + ")." +
                   unchanged;
        return false;
    }
    if (const std::string obstacle = PathObstacle(target.string()); !obstacle.empty()) {
        retError = obstacle + unchanged;
        return false;
    }
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Only a regular file is ever replaced: a device or a named pipe stays what it is.
    if (exists && !S_ISREG(old.st_mode)) {
        retError = Shown(target).string() + " is " + KindOf(old.st_mode) + ", not a file." + unchanged;
        return false;
    }
    // Renaming would replace a file the user may not write; refuse as writing to it would.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        const int err = errno;
        retError = (err == EROFS ? Shown(target).string() + " is on a read-only file system."
                    : err == EACCES || err == EPERM
                        ? "Permission denied: " + Shown(target).string() + " may not be written."
                        : "The file " + Shown(target).string() + " cannot be written (" + Reason(err) + ").") +
                   unchanged;
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // One temporary name per target, short so that a target near the length limit still saves.
    // A save killed after naming it leaves it behind; the next save removes it first.
    const fs::path temp = folder / TemporaryNameFor(target.filename().string());
    ::unlink(temp.c_str());
    bool named = false;
    auto fail = [&](const std::string& what, int err) {
        retError = "The file could not be " + what + " (" + Reason(err) + ")." + unchanged;
        if (named) ::unlink(temp.c_str());
        return false;
    };
    auto cannotCreate = [&](int err) {
        const fs::path shown = FolderOf(target);
        if (err == EACCES || err == EPERM) retError = FolderPermission(shown) + unchanged;
        else if (err == EROFS) retError = "The folder " + shown.string() + " is on a read-only file system." + unchanged;
        else
            retError = "No file could be created in the folder " + shown.string() + " (" + Reason(err) + ")." +
                       unchanged;
        return false;
    };
    // Where the system offers it, the data goes into a file without a name, which vanishes with
    // the process, and gets the temporary name only once it is complete; otherwise (or when
    // naming it fails) into the named temporary from the start.
    for (const bool anonymous : {true, false}) {
        int fd = anonymous ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                           : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (anonymous) continue;
            return cannotCreate(errno);
        }
        named = !anonymous;
        struct Closer {
            int& fd;
            ~Closer() {
                if (fd >= 0) ::close(fd);
            }
        } closer{fd};
        if (!WriteAll(fd, data)) return fail("written", errno);
        if (exists) {
            // A replaced file keeps its owner and group where the system permits, and its permissions.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Not permitted: the new file is the user's own.
            }
            if (::fchmod(fd, old.st_mode & 07777) != 0) return fail("written", errno);
        }
        if (::fsync(fd) != 0) return fail("written", errno);
        if (anonymous) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) continue;
            named = true;
        }
        const int fdToClose = fd;
        fd = -1;
        if (::close(fdToClose) != 0) return fail("written", errno);
        break;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replaced", errno);
    // Make the rename itself durable.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace kovbytes
