// The player as its output sees it — which clips it starts, loops and stops, and when — and as
// the sound device hears it: through SDL with no device, the dummy device and the disk writer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "pcm_analysis.h"
#include "sound/clsZZTSound.h"
#include "sound/sdlaudiooutput.h"
#include "sound/soundclips.h"
#include "sound/wave.h"

namespace fs = std::filesystem;

namespace {

struct Event {
    bool stop = false;
    std::vector<uint8_t> image;
    bool loop = false;
};

class RecordingOutput : public SoundOutput {
public:
    explicit RecordingOutput(std::vector<Event>& events) : events_(events) {}
    void PlayClip(const std::vector<uint8_t>& image, bool loop) override { events_.push_back({false, image, loop}); }
    void StopSound() override { events_.push_back({true, {}, false}); }

private:
    std::vector<Event>& events_;
};

uint32_t RateOf(const std::vector<uint8_t>& image) {
    return image.size() < 32 ? 0 : image[24] | (image[25] << 8) | (image[26] << 16) | (image[27] << 24);
}
uint32_t ByteRateOf(const std::vector<uint8_t>& image) {
    return image.size() < 32 ? 0 : image[28] | (image[29] << 8) | (image[30] << 16) | (image[31] << 24);
}

void LoadClips(clsZZTSound& p) {
    for (const auto& s : soundclips::kSlots) p.LoadSoundResource(s.slot, s.ResNum);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs ProcessCycle until the player falls idle; the number of cycles it took.
int CyclesUntilIdle(clsZZTSound& p, int limit) {
    int n = 0;
    while (p.Playing() && n < limit) {
        p.ProcessCycle();
        ++n;
    }
    return n;
}

}  // namespace

TEST(Player, TonesLoopTheToneClipAtTheNotesRateAndDrumsPlayOnce) {
    std::vector<Event> ev;
    clsZZTSound p(std::make_unique<RecordingOutput>(ev));
    LoadClips(p);
    ev.clear();
    p.AddToBuffer("A+C#1");
    p.RunCycle();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_FALSE(ev[0].stop);
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(RateOf(ev[0].image), 88200u);
    EXPECT_EQ(ByteRateOf(ev[0].image), 176400u);
    auto clip = wave::ReadImage(ev[0].image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples.size(), 202u);
    for (int i = 0; i < 3; ++i) p.RunCycle();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(RateOf(ev[1].image), 111125u);  // C# of octave +1: n = 13
    for (int i = 0; i < 3; ++i) p.RunCycle();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_FALSE(ev[2].loop);
    EXPECT_EQ(ev[2].image, soundclips::Resource(103));
    for (int i = 0; i < 3; ++i) p.RunCycle();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_TRUE(ev[3].stop) << "the line's end silences the player";
    EXPECT_FALSE(p.Playing());
}

TEST(Player, StopPlayingSilencesAtOnceAndForgetsTheQueue) {
    std::vector<Event> ev;
    clsZZTSound p(std::make_unique<RecordingOutput>(ev));
    LoadClips(p);
    p.AddToBuffer("W+CDEF");
    p.AddToBuffer("GAB");
    p.RunCycle();
    p.RunCycle();
    ASSERT_TRUE(p.Playing());
    ev.clear();
    p.StopPlaying();
    ASSERT_FALSE(ev.empty());
    EXPECT_TRUE(ev.back().stop);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.PendingNotes(), "");
    ev.clear();
    for (int i = 0; i < 400; ++i) p.RunCycle();
    EXPECT_TRUE(ev.empty()) << "nothing more is played";

    // The next line starts from octave 0 and duration T, not from the stopped line's W and +.
    p.AddToBuffer("C");
    p.RunCycle();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(RateOf(ev.back().image), 52444u);
    EXPECT_EQ(CyclesUntilIdle(p, 100), 3);
}

TEST(Player, UnplayableClipsAreSilentButKeepTheirTime) {
    std::vector<Event> ev;
    clsZZTSound p(std::make_unique<RecordingOutput>(ev));  // no clips loaded
    p.AddToBuffer("C0");
    int cycles = 0;
    while (p.Playing() && cycles < 100) {
        p.RunCycle();
        ++cycles;
    }
    EXPECT_EQ(cycles, 7);  // C and the drum three cycles each, then the line's end
}

TEST(Player, WithoutASoundDeviceCyclesKeepTheirPaceAndNotesTheirLength) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto out = std::make_unique<SdlAudioOutput>();
    EXPECT_FALSE(out->HasDevice());
    out->PlayClip(soundclips::Resource(111), true);  // accepted, silent
    out->StopSound();
    clsZZTSound p(std::move(out));
    LoadClips(p);
    p.AddToBuffer("CDE");
    p.ProcessCycle();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CyclesUntilIdle(p, 100), 9);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 9 * clsZZTSound::CycleMs - 0.5);
}

TEST(Player, PlaysThroughTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = std::make_unique<SdlAudioOutput>();
    ASSERT_TRUE(out->HasDevice());
    EXPECT_GT(out->Rate(), 0);
    clsZZTSound p(std::move(out));
    LoadClips(p);
    p.AddToBuffer("T3C0XI.D");
    EXPECT_EQ(CyclesUntilIdle(p, 100), 1 + 1 + 1 + 18 + 1);
    p.AddToBuffer("WC");
    p.ProcessCycle();
    p.StopPlaying();
    EXPECT_FALSE(p.Playing());
}

// A silent player lets the device go, so that SDL's thread does not wake to play silence while
// the editor idles; the next note opens it again and is heard.
TEST(Player, SilentDeviceIsClosedAndReopenedByTheNextNote) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = std::make_unique<SdlAudioOutput>(std::chrono::milliseconds(0));
    SdlAudioOutput* device = out.get();
    ASSERT_TRUE(device->HasDevice());
    clsZZTSound p(std::move(out));
    LoadClips(p);
    p.RunCycle();  // nothing queued: idle
    EXPECT_FALSE(device->DeviceOpen());
    EXPECT_TRUE(device->HasDevice());
    p.AddToBuffer("WC");
    p.RunCycle();
    EXPECT_TRUE(device->DeviceOpen());
    EXPECT_TRUE(p.Playing());
    p.StopPlaying();
    p.RunCycle();
    EXPECT_FALSE(device->DeviceOpen());
}

// A player that has played nothing has not started SDL's audio; the first note starts it.
TEST(Player, SoundDeviceStartsWithTheFirstSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = std::make_unique<SdlAudioOutput>();
    SdlAudioOutput* device = out.get();
    clsZZTSound p(std::move(out));
    LoadClips(p);
    for (int i = 0; i < 5; ++i) p.RunCycle();  // idle cycles
    p.StopPlaying();
    EXPECT_FALSE(device->Started());
    EXPECT_FALSE(device->DeviceOpen());
    p.AddToBuffer("C");
    p.RunCycle();
    EXPECT_TRUE(device->Started());
    EXPECT_TRUE(device->DeviceOpen());
}

// Opening the sound device leaves Ctrl+C and kill to end the editor: SDL would otherwise turn
// them into quit events that nothing reads, and the window would stay.
TEST(Player, OpeningTheDeviceLeavesInterruptAndTerminateAlone) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction oldInt {}, oldTerm {};
    ASSERT_EQ(sigaction(SIGINT, &dfl, &oldInt), 0);
    ASSERT_EQ(sigaction(SIGTERM, &dfl, &oldTerm), 0);
    {
        SdlAudioOutput out;
        ASSERT_TRUE(out.HasDevice());
        for (int sig : {SIGINT, SIGTERM}) {
            struct sigaction now {};
            ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
            EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << sig << " was taken over";
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
}

// The device's own thread writes what it played to a file: the square wave of the note, then
// silence once the music is stopped.
TEST(Player, DeviceHearsTheSquareWaveAndSilenceAfterStop) {
    const fs::path file = fs::temp_directory_path() / ("kov-sound-disk-" + std::to_string(getpid()) + ".raw");
    fs::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv path("SDL_DISKAUDIOFILE", file.string());
    auto out = std::make_unique<SdlAudioOutput>();
    if (!out->HasDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
    const int rate = out->Rate();
    auto player = std::make_unique<clsZZTSound>(std::move(out));
    LoadClips(*player);
    player->AddToBuffer("WA");
    for (int i = 0; i < 20; ++i) player->ProcessCycle();
    player->StopPlaying();
    // Wait until well over a buffer of silence has gone out after the stop.
    std::error_code ec;
    const uintmax_t atStop = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && fs::file_size(file, ec) < atStop + 32768)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    player.reset();  // closes the device and its file

    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> pcm(fs::file_size(file, ec) / 2);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(2 * pcm.size()));
    fs::remove(file, ec);
    ASSERT_GE(2 * pcm.size(), atStop + 32768) << "the device stopped writing";
    size_t begin = 0;
    while (begin < pcm.size() && pcm[begin] == 0) ++begin;
    const size_t end = kovtest::SoundEnd(pcm, begin, pcm.size());
    ASSERT_GE(end - begin, static_cast<size_t>(rate / 10)) << "at least a tenth of a second of the note";
    EXPECT_EQ(kovtest::CountNonZero(pcm, begin, end), end - begin);
    EXPECT_NEAR(kovtest::SquareFrequency(pcm, begin, end, rate), 88200 / 202.0, 2.0);
    // What was still buffered or in flight at the stop may sound; nothing after it does.
    const size_t silentFrom = static_cast<size_t>(atStop + 8192) / 2;
    EXPECT_EQ(kovtest::CountNonZero(pcm, silentFrom, pcm.size()), 0u);
}
