/*
 * Turns requests for a tone, mute or pause into timed changes on a track that SDL's audio thread
 * renders. The setters store what was asked, and sync() works out the tone to be heard, reopens a
 * rested device if needed and queues the change. The track and the gain are shared with fill(), so
 * they change under the device lock while the device runs.
 */
#include "platform/sdl/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace sdl {

namespace {

// ALSA reports a machine without a sound card on stderr; here that only
// means silence, so the report is kept off the player's terminal.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace

void Speaker::open() {
    if (audio_) return;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audio_ = true;
    if (!open_device()) return close();
    sync();
}

bool Speaker::open_device() {
    // sync() can come here without open()'s guard. Inside open(), this inner guard puts back the
    // outer one's /dev/null, not the terminal.
    QuietStderr quiet;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    want.userdata = this;
    // No format changes are allowed, so SDL converts for the hardware and fill() can count on mono
    // floats. The device starts paused, so the track can be built below without the lock.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    rate_ = have.freq;
    track_.emplace(rate_, have.samples);
    sounding_ = 0;
    silent_since_ = now();
    return true;
}

void Speaker::close_device() {
    if (!device_) return;
    // Waits for a running callback to end, so the track and the waves it points into can go
    // afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    track_.reset();
    waves_.clear();
}

void Speaker::close() {
    close_device();
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = false;
}

void Speaker::rest(Nanos after) {
    if (device_ && sounding_ == 0 && now() - silent_since_ >= after) close_device();
}

const SquareWave* Speaker::wave(unsigned hz) {
    auto& w = waves_[hz];
    if (!w) w = std::make_unique<SquareWave>(speaker_frequency(hz), rate_);
    return w.get();
}

void Speaker::tone(unsigned hz) {
    hz_ = hz;
    sync();
}

void Speaker::set_muted(bool on) {
    muted_ = on;
    sync();
}

void Speaker::set_held(bool on) {
    held_ = on;
    sync();
}

void Speaker::set_volume(int percent) {
    volume_ = std::clamp(percent, 0, 100);
    const float gain = float(volume_) / 100;
    if (device_) SDL_LockAudioDevice(device_);
    gain_ = gain;
    if (device_) SDL_UnlockAudioDevice(device_);
}

// A tone that sounds while the device rests opens it again; the track
// starts with the tone, a little late rather than cut short.
void Speaker::sync() {
    const unsigned hz = muted_ || held_ ? 0 : hz_;
    // Taken before a device is opened, so the change carries the moment of the request, not the
    // end of a slow opening.
    const Nanos at = now();
    if (hz && !device_ && audio_) open_device();
    if (!device_) return;
    if (hz != sounding_) {
        // Made before locking, as filling a new wave's table would hold up the audio thread.
        const SquareWave* w = hz ? wave(hz) : nullptr;
        SDL_LockAudioDevice(device_);
        track_->change(at, w);
        SDL_UnlockAudioDevice(device_);
        sounding_ = hz;
        if (!hz) silent_since_ = at;
    }
    // A device just opened starts once its track holds the tone.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED) SDL_PauseAudioDevice(device_, 0);
}

void SDLCALL Speaker::fill(void* self, Uint8* stream, int len) {
    auto& speaker = *static_cast<Speaker*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // The length is in bytes: 2048 make 512 samples.
    const int count = len / int(sizeof(float));
    speaker.track_->render(out, count, now());
    if (speaker.gain_ != 1)
        for (int i = 0; i < count; ++i) out[i] *= speaker.gain_;
}

}  // namespace sdl
