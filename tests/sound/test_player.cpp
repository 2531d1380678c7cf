// The player as its output sees it — which tones it starts and stops, and when — and as
// the sound device hears it: through SDL with no device, the dummy device and the disk writer.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace fs = std::filesystem;

namespace {

struct Event {
    bool stop = false;
    MusicTime at = 0;
    int hz = 0;
};

class RecordingOutput : public SoundOutput {
public:
    explicit RecordingOutput(std::vector<Event>& events) : events_(events) {}
    void Tone(MusicTime at, int hz) override { events_.push_back({false, at, hz}); }
    void StopSound() override { events_.push_back({true, 0, 0}); }

private:
    std::vector<Event>& events_;
};

constexpr MusicTime kTick = musictime::kTick;
constexpr MusicTime kMs = musictime::kMillisecond;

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

struct PacedRun {
    int cycles = 0;
    double ms = 0;  // real time from the first cycle's call to the last one's return
};

// Runs ProcessCycle until the player falls idle, as the main loop does, and checks the pace of
// each cycle against the real time measured around it: a cycle hands out at least one cycle of
// music, and more only as far as real time went on (a loop running late on a loaded machine), so
// that the count of cycles follows the real time taken, however late.
PacedRun PlayUntilIdle(clsZZTSound& p, int limit) {
    using Clock = std::chrono::steady_clock;
    const auto musicOf = [](Clock::duration d) {
        return static_cast<MusicTime>(std::chrono::duration<double>(d).count() * musictime::kPerSecond);
    };
    PacedRun run;
    const auto start = Clock::now();
    Clock::time_point before, beforeLast;
    while (p.Playing() && run.cycles < limit) {
        const MusicTime handed = p.HandedOut();
        before = Clock::now();
        p.ProcessCycle();
        const auto after = Clock::now();
        const MusicTime advance = p.HandedOut() - handed;
        EXPECT_GE(advance, musictime::kCycle) << "cycle " << run.cycles;
        // The first cycle catches up with the time since the player last ran.
        if (run.cycles > 0) {
            EXPECT_LE(advance, std::max(musictime::kCycle, musicOf(after - beforeLast)) + kMs) << "cycle " << run.cycles;
        }
        beforeLast = before;
        ++run.cycles;
        run.ms = std::chrono::duration<double, std::milli>(after - start).count();
    }
    return run;
}

}  // namespace

// Each tone reaches the output in the cycle it starts in, with its exact music time: notes a
// tick apart, a drum's tones a millisecond apart and silent after them, the line's end silent.
TEST(Player, TonesAreHandedOutWithTheirTimesCycleByCycle) {
    std::vector<Event> ev;
    clsZZTSound p(std::make_unique<RecordingOutput>(ev));
    ev.clear();
    p.AddToBuffer("A+C#1");
    std::vector<Event> want = {{false, 0, 430}, {false, kTick, 542}};
    for (int i = 0; i < 14; ++i) want.push_back({false, 2 * kTick + i * kMs, 1100 + 100 * i});
    want.push_back({false, 2 * kTick + 14 * kMs, 0});
    want.push_back({false, 3 * kTick, 0});
    for (int cycle = 0; cycle < 20; ++cycle) {
        p.RunCycle();
        const MusicTime handed = (cycle + 1) * musictime::kCycle;
        EXPECT_EQ(p.HandedOut(), handed);
        // Whatever starts before the cycle's end has been handed out, and nothing later than the
        // sound that starts in it.
        size_t due = 0;
        while (due < want.size() && want[due].at < handed) ++due;
        ASSERT_GE(ev.size(), due) << "cycle " << cycle;
        for (size_t k = 0; k < ev.size(); ++k) {
            ASSERT_LT(k, want.size());
            EXPECT_EQ(ev[k].stop, false);
            EXPECT_EQ(ev[k].at, want[k].at) << "event " << k;
            EXPECT_EQ(ev[k].hz, want[k].hz) << "event " << k;
        }
        EXPECT_EQ(p.Playing(), handed < 3 * kTick) << "cycle " << cycle;
    }
    EXPECT_EQ(ev.size(), want.size());
    EXPECT_EQ(p.SoundEnd(), 3 * kTick);
}

TEST(Player, StopPlayingSilencesAtOnceAndForgetsTheQueue) {
    std::vector<Event> ev;
    clsZZTSound p(std::make_unique<RecordingOutput>(ev));
    p.AddToBuffer("W+CDEF");
    p.AddToBuffer("GAB");
    p.RunCycle();
    p.RunCycle();
    ASSERT_TRUE(p.Playing());
    ev.clear();
    p.StopPlaying();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_TRUE(ev.back().stop);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.PendingNotes(), "");
    ev.clear();
    for (int i = 0; i < 400; ++i) p.RunCycle();
    EXPECT_TRUE(ev.empty()) << "nothing more is played";

    // The next line starts at once, in octave 3 and with length T, not the stopped line's W and +.
    p.AddToBuffer("C");
    const MusicTime start = p.HandedOut();
    p.RunCycle();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].at, start);
    EXPECT_EQ(ev[0].hz, 256);
    int cycles = 1;
    while (p.Playing() && cycles < 100) {
        p.RunCycle();
        ++cycles;
    }
    EXPECT_EQ(cycles, 4);  // a tick is 3.3 cycles
    EXPECT_EQ(p.SoundEnd(), start + kTick);
}

TEST(Player, WithoutASoundDeviceCyclesKeepTheirPaceAndNotesTheirLength) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto out = std::make_unique<SdlAudioOutput>();
    EXPECT_FALSE(out->HasDevice());
    out->Tone(0, 440);  // accepted, silent
    out->StopSound();
    clsZZTSound p(std::move(out));
    p.ProcessCycle();
    p.AddToBuffer("CDE");
    const PacedRun run = PlayUntilIdle(p, 100);
    // Three ticks of music (ten cycles, fewer when the loop runs late); the last cycle hands out
    // what lies a cycle ahead.
    EXPECT_GE(run.ms, 3000 / 18.2 - 2 * clsZZTSound::CycleMs);
    EXPECT_LE(run.cycles, 11);
}

TEST(Player, PlaysThroughTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto out = std::make_unique<SdlAudioOutput>();
    ASSERT_TRUE(out->HasDevice());
    EXPECT_GT(out->Rate(), 0);
    clsZZTSound p(std::move(out));
    p.AddToBuffer("C0X");
    const PacedRun run = PlayUntilIdle(p, 100);  // three ticks
    EXPECT_GE(run.ms, 3000 / 18.2 - 2 * clsZZTSound::CycleMs);
    EXPECT_LE(run.cycles, 11);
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
    EXPECT_NEAR(kovtest::SquareFrequency(pcm, begin, end, rate), 430, 2.0);
    // What was still buffered or in flight at the stop may sound; nothing after it does.
    const size_t silentFrom = static_cast<size_t>(atStop + 8192) / 2;
    EXPECT_EQ(kovtest::CountNonZero(pcm, silentFrom, pcm.size()), 0u);
}
