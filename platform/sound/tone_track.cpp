#include "platform/sound/tone_track.h"

#include <cmath>

namespace sdl {

ToneTrack::ToneTrack(double sample_rate, int buffer) : rate_(sample_rate), margin_(buffer) {}

void ToneTrack::change(Nanos at, const SquareWave* wave) { changes_.push_back({at, wave}); }

double ToneTrack::sample_of(Nanos t) const { return double(t - anchor_) * rate_ * 1e-9; }

void ToneTrack::anchor(Nanos now, double target) {
    anchor_ = now - Nanos(target / rate_ * 1e9);
    anchored_ = true;
}

// Changes made up to `now` land in this buffer or earlier, later ones after
// it: the clock's now maps one margin past the buffer's end. The audio clock
// and the monotonic clock drift apart; the mapping is moved back into place
// only while silent, so no tone is ever stretched or cut by it.
//
// A track that starts late (the device opened for the tone it plays) starts
// with its first change: the tone is delayed, never cut short.
void ToneTrack::render(float* out, int count, Nanos now) {
    const double target = double(rendered_ + count) + margin_;
    if (!anchored_) {
        anchor(now, target);
        if (!changes_.empty() && sample_of(changes_.front().at) < 0) anchor_ = changes_.front().at;
    } else if (!playing_ && changes_.empty() && std::fabs(sample_of(now) - target) > margin_ / 2)
        anchor(now, target);

    for (int i = 0; i < count; ++i) {
        while (!changes_.empty() && sample_of(changes_.front().at) <= double(rendered_ + i)) {
            if (!playing_) phase_ = 0;
            playing_ = changes_.front().wave;
            changes_.pop_front();
        }
        if (!playing_) {
            out[i] = 0;
            continue;
        }
        out[i] = playing_->at(phase_);
        phase_ += playing_->frequency() / rate_;
        if (phase_ >= 1) phase_ -= 1;
    }
    rendered_ += count;
}

}  // namespace sdl
