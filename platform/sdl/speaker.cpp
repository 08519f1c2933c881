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
    if (device_) return;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    track_.emplace(rate_, have.samples);
    sounding_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    sync();
}

void Speaker::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    track_.reset();
    waves_.clear();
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
    const float gain = float(std::clamp(percent, 0, 100)) / 100;
    if (device_) SDL_LockAudioDevice(device_);
    gain_ = gain;
    if (device_) SDL_UnlockAudioDevice(device_);
}

void Speaker::sync() {
    const unsigned hz = muted_ || held_ ? 0 : hz_;
    if (!device_ || hz == sounding_) return;
    const Nanos at = now();
    const SquareWave* w = hz ? wave(hz) : nullptr;
    SDL_LockAudioDevice(device_);
    track_->change(at, w);
    SDL_UnlockAudioDevice(device_);
    sounding_ = hz;
}

void SDLCALL Speaker::fill(void* self, Uint8* stream, int len) {
    auto& speaker = *static_cast<Speaker*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int count = len / int(sizeof(float));
    speaker.track_->render(out, count, now());
    if (speaker.gain_ != 1)
        for (int i = 0; i < count; ++i) out[i] *= speaker.gain_;
}

}  // namespace sdl
