// The PC speaker on the default audio device: a square wave switched at the
// moments tone() is called. Without an audio device it stays silent.
#pragma once

#include "platform/backend_layer.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/sound/square_wave.h"
#include "platform/sound/tone_track.h"

namespace sdl {

class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker() { close(); }

    // Starts audio and opens the device; without one the speaker is silent.
    void open();
    void close();
    bool is_open() const { return device_ != 0; }
    // Closes the device once it has been silent for `after`: its thread
    // wakes for every buffer, silent or not. The next tone opens it again.
    void rest(Nanos after);
    // A tone of `hz`, or silence for 0, from now on.
    void tone(unsigned hz);
    // Muted, or held by a pause: silent at once, and the tone asked for, if
    // any, sounds again once neither holds.
    void set_muted(bool on);
    bool muted() const { return muted_; }
    void set_held(bool on);
    // Loudness from 0 (silent) to 100, the full level (about -12 dBFS).
    void set_volume(int percent);
    int volume() const { return volume_; }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int len);
    bool open_device();
    void close_device();
    const SquareWave* wave(unsigned hz);
    // Makes the wave heard what the tone, the mute and the pause ask for.
    void sync();

    bool audio_ = false;  // audio started: a device can be opened
    SDL_AudioDeviceID device_ = 0;
    Nanos silent_since_ = 0;
    double rate_ = 0;
    unsigned hz_ = 0;        // the tone asked for
    unsigned sounding_ = 0;  // the tone heard
    bool muted_ = false, held_ = false;
    int volume_ = 100;
    float gain_ = 1;                                         // read by the audio thread, under its lock
    std::map<unsigned, std::unique_ptr<SquareWave>> waves_;  // kept until close: the track points into them
    std::optional<ToneTrack> track_;                         // shared with the audio thread, under its lock
};

}  // namespace sdl
