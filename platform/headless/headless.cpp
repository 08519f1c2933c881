/*
 * Stands in for a screen, keyboard, clock and speaker without any real hardware or real delay.
 * Scripted events sit in one time-ordered queue, and the virtual clock moves only when the program
 * waits, which also hands over the events that have come due. Frames, tones and text are recorded
 * as they arrive, stamped where needed from that same clock, so a run repeats exactly.
 */
#include "platform/headless/headless.h"

#include "platform/png/png.h"

#include <algorithm>

namespace headless {

void Backend::add(Scripted s) {
    // The search starts at next_, so delivered entries stay put and the index remains valid. An
    // event scripted for a time already past goes to the front of the pending ones, and events
    // with equal times keep the order they were added in.
    auto at = std::upper_bound(script_.begin() + std::ptrdiff_t(next_), script_.end(), s.at,
                               [](std::uint64_t t, const Scripted& e) { return t < e.at; });
    script_.insert(at, s);
}

void Backend::key_at(std::uint64_t ms, unsigned char ascii, unsigned char scan) { add({ms, ascii, scan, 0, false}); }

void Backend::type_at(std::uint64_t ms, std::u32string_view chars) {
    for (char32_t c : chars) add({ms, 0, 0, c, false});
}

void Backend::quit_at(std::uint64_t ms) { add({ms, 0, 0, 0, true}); }

void Backend::release_at(std::uint64_t ms, unsigned char ascii, unsigned char scan) {
    add({ms, ascii, scan, 0, false, true});
}

void Backend::deliver(device::Input& input) {
    while (next_ < script_.size() && script_[next_].at <= now_ms_) {
        const Scripted& s = script_[next_++];
        if (s.quit)
            input.quit();
        else if (s.released)
            input.release(s.ascii, s.scan);
        else if (s.typed)
            input.text(s.typed);
        else
            input.key(s.ascii, s.scan);
    }
}

bool Backend::open(std::string& why) {
    if (!no_display_.empty()) {
        why = no_display_;
        return false;
    }
    open_ = true;
    return true;
}

void Backend::close() { open_ = false; }

// Only what changed is copied: the rest is as the last frame left it.
void Backend::show(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    for (const device::Rect& given : changed) {
        // Right and bottom edges are exclusive: x 636 with width 8 is cut to columns 636 to 639.
        const int x0 = std::max(given.x, 0), x1 = std::min(given.x + given.w, device::kWidth);
        if (x1 <= x0) continue;
        for (int y = std::max(given.y, 0); y < std::min(given.y + given.h, device::kHeight); ++y) {
            const std::size_t at = std::size_t(y) * device::kWidth + std::size_t(x0);
            std::copy(pixels + at, pixels + at + (x1 - x0), shown_.begin() + std::ptrdiff_t(at));
        }
    }
    changed_.assign(changed.begin(), changed.end());
}

void Backend::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    ++frames_;
    show(pixels, changed);
    if (on_frame_) on_frame_(false);
}

void Backend::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    ++paced_frames_;
    show(pixels, changed);
    if (on_frame_) on_frame_(true);
}

void Backend::poll(device::Input& input) { deliver(input); }

void Backend::wait(unsigned ms, device::Input& input) {
    now_ms_ += ms;
    deliver(input);
}

// Time jumps to the next scripted input; when there is none, the wait can
// never end, and neither can the run.
bool Backend::wait_input(device::Input& input) {
    if (on_wait_input_) on_wait_input_();
    if (next_ == script_.size()) {
        starved_ = true;
        return false;
    }
    // An event scripted late may lie behind the clock; max keeps time from running backwards, and
    // at least one event is due either way.
    now_ms_ = std::max(now_ms_, script_[next_].at);
    deliver(input);
    return true;
}

std::int64_t Backend::seconds() { return start_seconds_ + (seconds_frozen_ ? 0 : std::int64_t(now_ms_ / 1000)); }

void Backend::tone(unsigned hz) {
    if (hz == current_hz_) return;
    // A nonzero current_hz_ means the last entry is still sounding. Starting 440 at 100 ms,
    // repeating it at 150 and sending 0 at 300 leaves one tone, 100 to 300.
    if (current_hz_ != 0) tones_.back().end_ms = now_ms_;
    if (hz != 0) tones_.push_back({now_ms_, now_ms_, hz});
    current_hz_ = hz;
}

void Backend::text(std::string_view utf8) { output_ += utf8; }

int Backend::console_key() { return -1; }

bool Backend::write_png(const std::string& path) const {
    return png::write_indexed_png(path, device::kWidth, device::kHeight, shown_.data(), device::kWidth);
}

}  // namespace headless
