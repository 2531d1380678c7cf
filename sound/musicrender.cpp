#include "sound/musicrender.h"

#include "sound/clipvoice.h"
#include "sound/clsZZTSound.h"
#include "sound/soundclips.h"

namespace {

// The player's output as a voice whose samples the renderer pulls cycle by cycle.
class VoiceOutput : public SoundOutput {
public:
    explicit VoiceOutput(int rate) : voice(rate) {}
    void PlayClip(const std::vector<uint8_t>& image, bool loop) override {
        std::optional<PcmClip> clip = wave::ReadImage(image);
        if (clip) voice.Play(std::make_shared<const PcmClip>(std::move(*clip)), loop);
        else voice.Stop();
    }
    void StopSound() override { voice.Stop(); }
    ClipVoice voice;
};

}  // namespace

MusicRenderer::MusicRenderer(const std::vector<std::string>& lines, int rate) : rate_(rate) {
    auto output = std::make_unique<VoiceOutput>(rate);
    voice_ = &output->voice;
    player_ = std::make_unique<clsZZTSound>(std::move(output));
    for (const auto& s : soundclips::kSlots) player_->LoadSoundResource(s.slot, s.ResNum);
    for (const auto& line : lines) player_->AddToBuffer(line);
}

MusicRenderer::~MusicRenderer() = default;

bool MusicRenderer::NextCycle(std::vector<int16_t>& out) {
    player_->RunCycle();
    if (!player_->Playing()) return false;
    ++cycle_;
    // Cycle k ends at sample k * rate * 50/3 / 1000, so that no rounding accumulates.
    const int64_t end = cycle_ * rate_ / 60;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(end - rendered_));
    voice_->Render(out.data() + at, static_cast<size_t>(end - rendered_));
    rendered_ = end;
    return true;
}

std::vector<int16_t> RenderMusic(const std::vector<std::string>& lines, int rate) {
    MusicRenderer r(lines, rate);
    std::vector<int16_t> pcm;
    while (r.NextCycle(pcm)) {
    }
    return pcm;
}
