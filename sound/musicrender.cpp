/*
 * Steps a player with RunCycle instead of the clock, then pulls from its voice the samples up to
 * the music time reached.
 */
#include "sound/musicrender.h"

#include "sound/clsZZTSound.h"
#include "sound/squarevoice.h"

namespace {

// The player's output as a voice whose samples the renderer pulls cycle by cycle; music time 0
// is the first sample.
class VoiceOutput : public SoundOutput {
public:
    explicit VoiceOutput(int rate) : voice(rate) {}
    void Tone(MusicTime at, int hz) override { voice.Set(musictime::SampleAt(at, voice.Rate()), hz); }
    void StopSound() override { voice.Stop(); }
    SquareVoice voice;
};

}  // namespace

MusicRenderer::MusicRenderer(const std::vector<std::string>& lines, int rate) {
    auto output = std::make_unique<VoiceOutput>(rate);
    // Taken before the move below empties output; the voice itself stays in place on the heap.
    voice_ = &output->voice;
    rate_ = voice_->Rate();
    player_ = std::make_unique<clsZZTSound>(std::move(output));
    for (const auto& line : lines) player_->AddToBuffer(line);
}

MusicRenderer::~MusicRenderer() = default;

bool MusicRenderer::NextCycle(std::vector<int16_t>& out) {
    player_->RunCycle();
    const bool playing = player_->Playing();
    // The last cycle is cut at the sound's end: at 44100 Hz a full cycle is 735 samples, but a
    // sound ending at time 15000 stops at sample 2423.
    const int64_t end = musictime::SampleAt(playing ? player_->HandedOut() : player_->SoundEnd(), rate_);
    const int64_t count = end - voice_->Position();
    // While playing, a cycle may add no sample at rates below 60, and that must not end the song.
    if (!playing && count <= 0) return false;
    if (count > 0) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(count));
        voice_->Render(out.data() + at, static_cast<size_t>(count));
    }
    return true;
}

std::vector<int16_t> RenderMusic(const std::vector<std::string>& lines, int rate) {
    MusicRenderer r(lines, rate);
    std::vector<int16_t> pcm;
    while (r.NextCycle(pcm)) {
    }
    return pcm;
}
