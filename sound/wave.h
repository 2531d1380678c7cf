// WAVE images: the canonical 44-byte-header RIFF file of mono 16-bit PCM that every sound
// clip is kept as, and a streaming writer for rendered music.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Samples and the rate they are meant to be played at.
struct PcmClip {
    std::vector<int16_t> samples;
    uint32_t rate = 0;
};

namespace wave {

constexpr size_t kHeaderSize = 44;
constexpr size_t kRateOffset = 24;
constexpr size_t kByteRateOffset = 28;

std::vector<uint8_t> MakeImage(const std::vector<int16_t>& samples, uint32_t rate);
// The clip an image holds; nothing for an image that is not mono 16-bit PCM with a rate above 0.
std::optional<PcmClip> ReadImage(const std::vector<uint8_t>& image);
// Rewrites the header's sample rate and byte rate (2 x rate); images shorter than a header stay as they are.
void SetImageRate(std::vector<uint8_t>& image, uint32_t rate);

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
