// The device's state, shared by its parts. Internal to platform/device.
#pragma once

#include "platform/device/layer.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/backend.h"
#include "platform/device/bitmap_font.h"
#include "platform/device/damage.h"
#include "platform/device/stroke_font.h"
#include "platform/host.h"

namespace device {

// Bounded like the PC BIOS buffer: keystrokes beyond it are dropped.
constexpr std::size_t kKeyQueueSize = 15;

// The keystrokes waiting, oldest first, in fixed storage: the device's state
// allocates nothing until a run starts.
class KeyQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // Queues `k`, or drops it when the queue is full.
    void push_back(Keystroke k) {
        if (count_ < kKeyQueueSize) slots_[(first_ + count_++) % kKeyQueueSize] = k;
    }
    const Keystroke& front() const { return slots_[first_]; }
    void pop_front() {
        first_ = (first_ + 1) % kKeyQueueSize;
        --count_;
    }

private:
    std::array<Keystroke, kKeyQueueSize> slots_{};
    std::size_t first_ = 0, count_ = 0;
};

struct State final : Input {
    Backend* backend = nullptr;

    // Screen
    bool open = false;
    int result = 0;                // graphresult
    std::string error_text;        // the reason behind a failed start
    bool no_bitmap_font = false;   // a start failed for want of an 8x8 font
    std::string search_path;       // initgraph's path; empty means the current directory
    std::vector<std::uint8_t> fb;  // kWidth*kHeight from the start of a run: off the stack, and not before main
    Damage damage;                 // changed since the last frame handed to the backend
    int color = 15;
    int font = 0;
    int charsize = 1;
    BitmapFont bitmap;
    StrokeFont stroke;
    int teletype_x = 0, teletype_y = 0;

    // Animation pacing: the image that began the current frame.
    const void* frame_first_image = nullptr;
    bool frame_other_images = false;

    // Keyboard
    KeyQueue keys;
    int pending_scan = -1;
    bool quit_requested = false;
    std::uint64_t ops = 0;                       // device calls so far
    std::uint64_t ops_after_empty_poll = ~0ull;  // the count an empty kbhit left behind

    // Runtime
    std::uint32_t rand_state = 1;
    std::unordered_set<void*> heap;
    int allocations_before_failure = -1;

    void key(unsigned char ascii, unsigned char scan) override;
    void text(char32_t code_point) override;
    void quit() override;
};

// Thrown to end a run: by exit, by a quit request, or when the backend's
// input has run out.
struct Stop {
    int status = 0;
};

// Where every entry of graphics.h and runtime.h starts: the device's state,
// with the call counted as device activity (see kbhit).
State& use();

// Shows the framebuffer if it changed, then acts on a quit request.
void yield(State& d);
// Acts on a quit request made during a backend call.
void check_quit(State& d);
// How much of a box lies on the screen.
enum class Coverage { none, part, all };
// The box from (x0, y0) to (x1, y1), inclusive, is about to be drawn in:
// what of it lies on the screen is marked changed.
Coverage touch(State& d, int x0, int y0, int x1, int y1);
// One pixel in the current colour; nothing off the screen. Callers touch
// the box they draw in first.
inline void plot(State& d, int x, int y) {
    if (unsigned(x) < unsigned(kWidth) && unsigned(y) < unsigned(kHeight))
        d.fb[y * kWidth + x] = static_cast<std::uint8_t>(d.color);
}
// A line including both ends, the one `line` draws.
void draw_line(State& d, int x1, int y1, int x2, int y2);
// Text printed while the screen is open appears on it, as on a PC's teletype.
void teletype(State& d, const std::string& text);

}  // namespace device
