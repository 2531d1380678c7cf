// Little-endian byte reading and writing for the world and board records, the messages the readers
// build, and whole-file I/O.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kovbytes {

inline int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

inline void PutI16(uint8_t* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

// Reads fields in sequence from a byte buffer; every read checks the length first,
// so a short file shows up as a false return and never as a read past the end.
// Reader and writer share their method names, so one field list (a template over either)
// describes a record for both directions.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
    ByteReader(const std::vector<uint8_t>& data, size_t pos) : ByteReader(data.data(), data.size(), pos) {}

    size_t Pos() const { return pos_; }
    bool Has(size_t n) const { return pos_ <= size_ && size_ - pos_ >= n; }

    bool U8(uint8_t& v) {
        if (!Has(1)) return false;
        v = data_[pos_++];
        return true;
    }
    bool I16(int16_t& v) {
        if (!Has(2)) return false;
        v = GetI16(data_ + pos_);
        pos_ += 2;
        return true;
    }
    bool I32(int32_t& v) {
        if (!Has(4)) return false;
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | data_[pos_ + static_cast<size_t>(i)];
        v = static_cast<int32_t>(u);
        pos_ += 4;
        return true;
    }
    bool Bytes(uint8_t* dst, size_t n) {
        if (!Has(n)) return false;
        if (n) std::memcpy(dst, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    // Bytes that the reading side leaves where they are (the writer copies them from `kept`).
    bool Keep(const uint8_t* /*kept*/, size_t n) {
        if (!Has(n)) return false;
        pos_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
};

// Appends little-endian fields to a byte buffer. Every call succeeds; the bool results only let
// the writer run the same field lists as the reader.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    bool U8(uint8_t v) {
        out_.push_back(v);
        return true;
    }
    bool I16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        out_.push_back(static_cast<uint8_t>(u & 0xFF));
        out_.push_back(static_cast<uint8_t>(u >> 8));
        return true;
    }
    bool I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
        return true;
    }
    bool Bytes(const uint8_t* src, size_t n) {
        out_.insert(out_.end(), src, src + n);
        return true;
    }
    bool Keep(const uint8_t* kept, size_t n) { return Bytes(kept, n); }
    void Zeros(size_t n) { out_.insert(out_.end(), n, uint8_t{0}); }

private:
    std::vector<uint8_t>& out_;
};

// Appends one line to a message of several lines.
inline void AddLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += '\n';
    text += line;
}

// Larger than any world can be (256 records of at most 65537 bytes plus the header).
inline constexpr uintmax_t kMaxWorldFileBytes = 64u * 1024u * 1024u;

// The whole of a regular file, or false with a message naming the reason: a folder, a named
// pipe, a device or a socket is refused without being read, and so is a file longer than maxBytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& retData, std::string& retError,
                   uintmax_t maxBytes = kMaxWorldFileBytes);

// What stands in the way of making a file at path, judged from the disk, in words naming the
// place: "The folder /a/b does not exist.", "/a/notes.txt is a file, not a folder.",
// "/a/b is a folder, not a file.". Empty when nothing does.
std::string PathObstacle(const std::string& path);
// PathObstacle, or else a permission the user lacks: "Permission denied: ..." for a folder that
// takes no new files or a file that may not be replaced. Empty when the file could be written.
std::string WriteObstacle(const std::string& path);

// Writes the data to a temporary file next to path (one without a name where the system offers
// that), flushes it to disk and renames it over path. A symbolic link is followed; only a regular
// file is replaced, keeping its permissions and, where permitted, its owner and group. On any
// failure whatever was at path is left untouched; retError then says what was in the way, in the
// terms of PathObstacle and WriteObstacle.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& data, std::string& retError);
// Why path is not a regular file that can be read ("This is a named pipe (FIFO), not a file.");
// empty when it is one. Nothing is opened.
std::string NotARegularFile(const std::string& path);
// The temporary file's name in the target's folder for a target named fileName.
std::string TemporaryNameFor(const std::string& fileName);

}  // namespace kovbytes
