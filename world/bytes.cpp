// Whole-file reading and the write-then-rename save shared by world and board files.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "world/bytes.h"

namespace {
// Larger than any world can be (256 records of at most 32769 bytes plus the header).
constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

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

}  // namespace

namespace kovbytes {

std::string PathObstacle(const std::string& path) {
    if (path.empty()) return "No file name was given.";
    std::error_code ec;
    const fs::path target = Shown(path);
    // From the root down, the first part that is missing or is no folder is the one to name.
    fs::path walked;
    for (const fs::path& part : target.parent_path()) {
        const fs::path above = walked;
        walked /= part;
        const fs::file_status st = fs::status(walked, ec);
        if (ec == std::errc::permission_denied)
            return "Permission denied: the folder " + above.string() + " may not be looked into.";
        if (!fs::exists(st)) return "The folder " + walked.string() + " does not exist.";
        if (!fs::is_directory(st)) return walked.string() + " is a file, not a folder.";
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

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& retData, std::string& retError) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) {
        retError = "No file name was given.";
        return false;
    }
    if (fs::is_directory(path, ec)) {
        retError = "This is a folder, not a file.";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        retError = std::string("The file could not be opened (") + std::strerror(errno) + ").";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        retError = "The file's length could not be read.";
        return false;
    }
    if (static_cast<uintmax_t>(size) > kMaxFileBytes) {
        retError = "The file is too large (" + std::to_string(size) + " bytes) to be a world or board.";
        return false;
    }
    retData.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(retData.data()), size)) {
        retError = "The file could not be read.";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data, std::string& retError) {
    std::error_code ec;
    if (path.empty()) {
        retError = "No file name was given.";
        return false;
    }
    const std::string unchanged = " Nothing on disk was changed.";
    fs::path target(path);
    // Replace what a link points to, not the link itself.
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::weakly_canonical(target, ec);
        if (!ec) target = real;
    }
    if (const std::string obstacle = PathObstacle(target.string()); !obstacle.empty()) {
        retError = obstacle + unchanged;
        return false;
    }
    // Renaming would replace a file the user may not write; refuse as writing to it would.
    if (fs::exists(target, ec) && ::access(target.c_str(), W_OK) != 0) {
        const int err = errno;
        retError = (err == EROFS ? Shown(target).string() + " is on a read-only file system."
                    : err == EACCES || err == EPERM
                        ? "Permission denied: " + Shown(target).string() + " may not be written."
                        : "The file " + Shown(target).string() + " cannot be written (" + std::strerror(err) + ").") +
                   unchanged;
        return false;
    }
    // The temporary name is short and fixed in form, so a target whose own name is near the
    // length limit can still be saved; O_EXCL never reuses a file that is already there.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temp;
    bool created = false;
    auto fail = [&](const std::string& what, int err) {
        retError = "The file could not be " + what + " (" + std::strerror(err) + ")." + unchanged;
        std::error_code ignored;
        if (created) fs::remove(temp, ignored);
        return false;
    };
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = folder / (".kovtmp-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(attempt));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        const fs::path shown = FolderOf(target);
        if (err == EACCES || err == EPERM) {
            retError = FolderPermission(shown) + unchanged;
            return false;
        }
        if (err == EROFS) {
            retError = "The folder " + shown.string() + " is on a read-only file system." + unchanged;
            return false;
        }
        retError = "No file could be created in the folder " + shown.string() + " (" + std::strerror(err) + ")." +
                   unchanged;
        return false;
    }
    created = true;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail("written", err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("written", err);
    }
    if (::close(fd) != 0) return fail("written", errno);
    // A replaced file keeps its permissions.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) return fail("replaced", ec.value());
    // Make the rename itself durable.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace kovbytes
