// The backend contract: what a backend (a real window, a page, or the
// headless test double) does for the device. Nothing here knows the game.
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_HOST) && \
    !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "platform/backend.h is for the device, backends, hosts and programs; the game uses graphics.h and runtime.h"
#endif

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace device {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The classic 16-colour palette as 0xRRGGBB.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Past the palette, in pictures other than the screen (icons): no colour at all.
constexpr std::uint8_t kTransparent = 16;

// A part of the screen, in its pixels: columns x to x + w - 1, rows y to y + h - 1.
struct Rect {
    int x, y, w, h;
};

// A keystroke as a PC keyboard gives it: ascii 0 is an extended key, read
// as 0 and then `scan`.
struct Keystroke {
    unsigned char ascii;
    unsigned char scan;
    bool operator==(const Keystroke&) const = default;
};

// Keystrokes and the wish to quit, as a backend hands them over.
class Input {
public:
    // A keystroke, as Keystroke has it.
    virtual void key(unsigned char ascii, unsigned char scan) = 0;
    // A typed character; one that code page 437 lacks is dropped.
    virtual void text(char32_t code_point) = 0;
    // The key that gave a keystroke (a space typed: ' ', 57) is let go; only
    // a layer that times presses needs to know.
    virtual void release(unsigned char /*ascii*/, unsigned char /*scan*/) {}
    // The window was closed or the process told to stop: acts as ESC does.
    virtual void quit() = 0;

protected:
    ~Input() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the screen; false with a reason when there is none.
    virtual bool open(std::string& why) = 0;
    // Closes the screen and the speaker.
    virtual void close() = 0;

    // The framebuffer (kWidth*kHeight colour indices, row by row) changed,
    // within `changed` only since the last frame handed over: show it now or
    // at the next display refresh, never waiting for one.
    virtual void frame(const std::uint8_t* pixels, std::span<const Rect> changed) = 0;
    // An animation frame is complete: show it and wait for the next refresh.
    virtual void frame_paced(const std::uint8_t* pixels, std::span<const Rect> changed) = 0;

    // Collects pending input; never blocks.
    virtual void poll(Input& input) = 0;
    // Blocks for exactly `ms` milliseconds, collecting input meanwhile; ends
    // early once asked to quit.
    virtual void wait(unsigned ms, Input& input) = 0;
    // Blocks until input may have arrived (or a short while has passed);
    // false when no input can ever come, which ends the run.
    virtual bool wait_input(Input& input) = 0;

    // Whole seconds of the clock.
    virtual std::int64_t seconds() = 0;
    // Speaker: a square wave of `hz`, or silence for 0.
    virtual void tone(unsigned hz) = 0;
    // Text for standard output, already UTF-8.
    virtual void text(std::string_view utf8) = 0;
    // One key from the terminal, without echo; -1 when there is none to wait for.
    virtual int console_key() = 0;
};

// What a backend may see of the device's run, for a demo: the calls the
// game has made of the device so far (where in a run an input arrives), and
// the framebuffer as drawn, shown or not (kWidth*kHeight colour indices).
std::uint64_t calls();
const std::uint8_t* pixels();

// The 8x8 font's glyph for a code page 437 code, as the device draws it: 8
// rows, most significant bit leftmost; nullptr while no font is loaded.
const std::uint8_t* glyph(unsigned char code);

}  // namespace device
