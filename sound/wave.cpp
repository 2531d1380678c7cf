/*
 * Streams mono 16-bit samples to disk behind a 44-byte header whose size fields are known only at
 * the end. Open writes the header with a data size of 0, Append adds samples and counts them in
 * samples_, and Finish seeks back, rewrites the header from that count and closes the file. Append
 * and Finish fail with a message while no file is open.
 */
#include "sound/wave.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace wave {
namespace {

// Shifts pick the bytes by value, so the fields come out little-endian whatever the host's byte
// order.
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

std::vector<uint8_t> Header(uint32_t rate, uint32_t dataBytes) {
    std::vector<uint8_t> h(kHeaderSize);
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 44 - 8 = 36, so 100
    // samples (200 data bytes) give 236.
    Put32(h, 4, 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    Put32(h, 16, 16);
    Put16(h, 20, 1);  // PCM
    Put16(h, 22, 1);  // mono
    Put32(h, 24, rate);
    Put32(h, 28, 2 * rate);  // bytes a second
    Put16(h, 32, 2);   // bytes per sample frame
    Put16(h, 34, 16);  // bits per sample
    std::memcpy(&h[36], "data", 4);
    Put32(h, 40, dataBytes);
    return h;
}

// Largest data chunk whose RIFF size still fits 32 bits.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - 36;

}  // namespace

FileWriter::~FileWriter() {
    if (file_) std::fclose(file_);
}

bool FileWriter::Open(const std::string& path, uint32_t rate, std::string& retError) {
    if (file_) std::fclose(file_);
    samples_ = 0;
    rate_ = rate;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        retError = std::strerror(errno);
        return false;
    }
    const std::vector<uint8_t> h = Header(rate, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) {
        retError = std::strerror(errno);
        return false;
    }
    return true;
}

bool FileWriter::Append(const int16_t* samples, size_t count, std::string& retError) {
    if (!file_) {
        retError = "the file is not open";
        return false;
    }
    // Checked before writing, so a refused block changes neither the file nor the count.
    if (2 * (samples_ + count) > kMaxDataBytes) {
        retError = "the sound is too long for a WAVE file";
        return false;
    }
    std::vector<uint8_t> bytes(2 * count);
    for (size_t i = 0; i < count; ++i) {
        // Unsigned, so that the shift works on the plain bit pattern: -2 becomes 0xFFFE and is
        // stored as FE FF.
        const auto s = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<uint8_t>(s);
        bytes[2 * i + 1] = static_cast<uint8_t>(s >> 8);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        retError = std::strerror(errno);
        return false;
    }
    samples_ += count;
    return true;
}

bool FileWriter::Finish(std::string& retError) {
    if (!file_) {
        retError = "the file is not open";
        return false;
    }
    // Append's limit keeps 2 * samples_ within 32 bits, so the cast loses nothing.
    const std::vector<uint8_t> h = Header(rate_, static_cast<uint32_t>(2 * samples_));
    const bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size();
    if (!ok) retError = std::strerror(errno);
    // Closing flushes buffered output, so a write error may show up only here; it runs even when
    // the header failed.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (ok && !closed) retError = std::strerror(errno);
    return ok && closed;
}

}  // namespace wave
