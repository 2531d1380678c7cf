#include "sound/sdlaudiooutput.h"

#include <SDL.h>  // the types and constants; the functions come from the library loaded below
#include <dlfcn.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <type_traits>

#include "sound/squarevoice.h"

namespace {

// SDL and the 30 libraries it brings (audio servers, codecs, X11 and Wayland) are loaded with
// the first sound, not with the program, so that the editor starts without them.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
};

// Null when SDL is not installed: the player stays silent, as without a device. SDL is never
// unloaded: its threads may outlive any one output.
const SdlLibrary* LoadSdl() {
    static const std::optional<SdlLibrary> library = []() -> std::optional<SdlLibrary> {
        void* handle = ::dlopen(KOV_SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return std::nullopt;
        SdlLibrary l;
        const auto get = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
            return function != nullptr;
        };
        if (!get(l.SetHint, "SDL_SetHint") || !get(l.InitSubSystem, "SDL_InitSubSystem") ||
            !get(l.QuitSubSystem, "SDL_QuitSubSystem") || !get(l.OpenAudioDevice, "SDL_OpenAudioDevice") ||
            !get(l.CloseAudioDevice, "SDL_CloseAudioDevice") || !get(l.PauseAudioDevice, "SDL_PauseAudioDevice"))
            return std::nullopt;
        return l;
    }();
    return library ? &*library : nullptr;
}

}  // namespace

// What the callback thread shares with the caller: the voice, under the mutex.
// A music time t sounds at the voice's sample SampleAt(t, rate) + offset.
struct SdlAudioOutput::Device {
    std::chrono::milliseconds closeAfter{};
    bool started = false;
    const SdlLibrary* sdl = nullptr;  // set once started
    bool subsystem = false;
    bool usable = false;  // a device opened once; it is reopened on demand
    SDL_AudioDeviceID id = 0;
    int rate = 0;
    bool paused = true;
    std::chrono::steady_clock::time_point pausedAt{};
    std::mutex mutex;
    std::optional<SquareVoice> voice;
    bool anchored = false;  // offset holds; a sleeping device loses its place
    int64_t offset = 0;

    // SDL's audio starts with the first sound (or question about the device), not with the
    // program: a session that plays nothing never waits for it.
    void Start() {
        if (started) return;
        started = true;
        // SDL would catch Ctrl+C and SIGTERM as quit events that nothing here reads, and the
        // editor could then not be stopped from a terminal or with kill.
        sdl = LoadSdl();
        if (!sdl) return;  // no SDL: stay silent
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio driver at all: stay silent
        subsystem = true;
        usable = Open();
    }

    bool Open() {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;  // about 12 ms: a new note is heard within a fraction of a cycle
        want.callback = &Device::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Take the rate the device runs at; SDL converts the format and channels if it must.
        id = sdl->OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (id == 0) return false;
        paused = true;
        pausedAt = std::chrono::steady_clock::now();
        if (have.freq != rate || !voice) {
            // The callback is not running yet: no lock needed.
            rate = have.freq;
            voice.emplace(have.freq);
        }
        return true;
    }
    void Close() {
        sdl->CloseAudioDevice(id);  // waits for the callback to finish
        id = 0;
        paused = true;
        anchored = false;
    }
    void Pause() {
        if (paused) return;
        sdl->PauseAudioDevice(id, 1);
        paused = true;
        pausedAt = std::chrono::steady_clock::now();
        anchored = false;
    }

    static void SDLCALL Fill(void* self, Uint8* stream, int len) {
        auto* d = static_cast<Device*>(self);
        std::lock_guard<std::mutex> lock(d->mutex);
        d->voice->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t));
    }
};

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds closeAfter) : device_(std::make_unique<Device>()) {
    device_->closeAfter = closeAfter;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_->id != 0) device_->sdl->CloseAudioDevice(device_->id);
    if (device_->subsystem) device_->sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::HasDevice() const {
    device_->Start();
    return device_->usable;
}

bool SdlAudioOutput::DeviceOpen() const { return device_->id != 0; }

int SdlAudioOutput::Rate() const {
    device_->Start();
    return device_->rate;
}

bool SdlAudioOutput::Started() const { return device_->started; }

void SdlAudioOutput::Tone(MusicTime at, int hz) {
    Device& d = *device_;
    d.Start();
    if (!d.usable) return;
    if (d.id == 0 && !d.Open()) return;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        const int64_t sample = musictime::SampleAt(at, d.rate);
        const int64_t next = d.voice->Position();
        // Two cycles' lead: the tones of the cycle after arrive before the device needs them.
        if (!d.anchored) d.offset = next + d.rate / 30 - sample;
        d.anchored = true;
        // Behind the device (the loop was held up): go on from here, keeping the rhythm.
        if (sample + d.offset < next) d.offset = next - sample;
        d.voice->Set(sample + d.offset, hz);
    }
    if (d.paused) {
        d.sdl->PauseAudioDevice(d.id, 0);
        d.paused = false;
    }
}

void SdlAudioOutput::StopSound() {
    Device& d = *device_;
    if (d.id == 0) return;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.voice->Stop();
    }
    // A silent player leaves the device asleep rather than feeding it zeros.
    d.Pause();
}

void SdlAudioOutput::Idle() {
    Device& d = *device_;
    if (d.id != 0 && !d.paused) {
        bool quiet = false;
        {
            std::lock_guard<std::mutex> lock(d.mutex);
            quiet = d.voice->Quiet();
        }
        if (quiet) d.Pause();
    }
    if (d.id != 0 && d.paused && std::chrono::steady_clock::now() - d.pausedAt >= d.closeAfter) d.Close();
}
