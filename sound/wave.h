// WAVE files: the canonical 44-byte-header RIFF file of mono 16-bit PCM, written as rendered
// music streams in.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wave {

constexpr size_t kHeaderSize = 44;

// Writes a mono 16-bit WAVE file sample block by sample block; the sizes go into the header at Finish.
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();
    bool Open(const std::string& path, uint32_t rate, std::string& retError);
    // False once the data would no longer fit the format's 32-bit sizes, or on a write error.
    bool Append(const int16_t* samples, size_t count, std::string& retError);
    bool Finish(std::string& retError);
    uint64_t SampleCount() const { return samples_; }

private:
    std::FILE* file_ = nullptr;
    uint32_t rate_ = 0;
    uint64_t samples_ = 0;
};

}  // namespace wave
