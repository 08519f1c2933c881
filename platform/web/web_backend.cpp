#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/web/keys.h"

// The page's side lives in page/page.js, as `Module.page`; these calls are
// all that the WebAssembly side sees of it.

EM_JS(int, page_open, (const std::uint32_t* palette),
      { return Module.page.open(Array.from(HEAPU32.subarray(palette >> 2, (palette >> 2) + 16))); });
EM_JS(void, page_close, (), { Module.page.close(); });
// The framebuffer, and the box around what changed in it (x, y, w, h).
EM_JS(void, page_frame, (const std::uint8_t* pixels, int size, const int* box), {
    Module.page.frame(HEAPU8.subarray(pixels, pixels + size), Array.from(HEAP32.subarray(box >> 2, (box >> 2) + 4)));
});
EM_ASYNC_JS(void, page_frame_paced, (const std::uint8_t* pixels, int size, const int* box), {
    await Module.page.framePaced(HEAPU8.subarray(pixels, pixels + size),
                                 Array.from(HEAP32.subarray(box >> 2, (box >> 2) + 4)));
});
// The next key the page took: -1 for none, a code point for a typed
// character, or 0 for a key pressed or let go with its KeyboardEvent.code in
// `code` and what was held in `held` (1 Shift, 2 Ctrl, 4 Alt, 8 NumLock, 16
// let go).
EM_JS(int, page_next_key, (char* code, int size, int* held), {
    const key = Module.page.nextKey();
    if (!key) return -1;
    if (key.codePoint) return key.codePoint;
    stringToUTF8(String(key.code || ""), code, size);
    HEAP32[held >> 2] =
        (key.shift ? 1 : 0) | (key.ctrl ? 2 : 0) | (key.alt ? 4 : 0) | (key.numLock ? 8 : 0) | (key.up ? 16 : 0);
    return 0;
});
EM_JS(double, page_now, (), { return Module.page.now(); });
EM_ASYNC_JS(void, page_sleep_until, (double deadline), { await Module.page.sleepUntil(deadline); });
EM_ASYNC_JS(void, page_wait_input, (), { await Module.page.waitInput(); });
EM_JS(double, page_seconds, (), { return Module.page.seconds(); });
EM_JS(void, page_tone, (unsigned hz), { Module.page.tone(hz); });
EM_JS(void, page_text, (const char* utf8, int size), { Module.page.text(UTF8ToString(utf8, size)); });
// The tick delay the game asked for: only a test listens.
EM_JS(void, page_delay_asked, (unsigned ms), {
    if (Module.page.delayAsked) Module.page.delayAsked(ms);
});
EM_JS(void, page_ended, (int status), { Module.page.ended(status); });
EM_JS(int, page_demo, (const char* path), {
    if (typeof Module.page.demo != 'string') return 0;
    FS.writeFile(UTF8ToString(path), Module.page.demo);
    return 1;
});
EM_JS(void, page_replayed, (const char* verdict), {
    if (Module.page.replayed) Module.page.replayed(UTF8ToString(verdict));
});

namespace web {

namespace {

// A wake-up later than this is not made good: it was a stall, not timer slack.
constexpr double kMaxLateMs = 20;
constexpr int kFrameSize = device::kWidth * device::kHeight;

struct PageKey {
    int code_point;  // -1 for none, 0 for a key pressed or let go
    char code[32];
    int held;
    bool let_go() const { return held & 16; }
    // The keystroke of a key press, as the desktop gives it; none for a key let go.
    std::optional<Keystroke> stroke() const {
        if (let_go()) return std::nullopt;
        return key_stroke(code, {bool(held & 1), bool(held & 2), bool(held & 4), bool(held & 8)});
    }
    // The keystroke a key let go releases.
    std::optional<Keystroke> released() const {
        const auto key = pc_key(code);
        return key ? pc::let_go(*key) : std::nullopt;
    }
};

// The smallest box holding every changed rectangle.
std::array<int, 4> bounding_box(std::span<const device::Rect> changed) {
    int left = device::kWidth, top = device::kHeight, right = 0, bottom = 0;
    for (const device::Rect& r : changed) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

PageKey next_key() {
    PageKey key{};
    key.code_point = page_next_key(key.code, sizeof key.code, &key.held);
    return key;
}

}  // namespace

bool Backend::open(std::string& why) {
    late_ms_ = 0;
    if (page_open(device::kPalette)) return true;
    why = "this browser cannot draw on the page's canvas";
    return false;
}

void Backend::close() { page_close(); }

void Backend::frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    page_frame(pixels, kFrameSize, bounding_box(changed).data());
}

void Backend::frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) {
    page_frame_paced(pixels, kFrameSize, bounding_box(changed).data());
}

void Backend::poll(device::Input& input) {
    for (PageKey key = next_key(); key.code_point >= 0; key = next_key()) {
        if (key.code_point > 0) {
            input.text(char32_t(key.code_point));
        } else if (key.let_go()) {
            if (auto released = key.released()) input.release(released->ascii, released->scan);
        } else if (auto stroke = key.stroke()) {
            input.key(stroke->ascii, stroke->scan);
        }
    }
}

// An absolute deadline on the page's clock, which stands still while the
// tab is hidden; the timer's slack on one delay is taken off the next.
void Backend::wait(unsigned ms, device::Input& input) {
    page_delay_asked(ms);
    const double deadline = page_now() + ms - late_ms_;
    page_sleep_until(deadline);
    late_ms_ = std::clamp(page_now() - deadline, 0.0, kMaxLateMs);
    poll(input);
}

bool Backend::wait_input(device::Input& input) {
    page_wait_input();
    poll(input);
    return true;
}

std::int64_t Backend::seconds() { return std::int64_t(page_seconds()); }

void Backend::tone(unsigned hz) { page_tone(hz); }

void Backend::text(std::string_view utf8) { page_text(utf8.data(), int(utf8.size())); }

// With no screen, a key pressed on the page: its character, or the first
// code of a named key.
int Backend::console_key() {
    for (;;) {
        page_wait_input();
        for (PageKey key = next_key(); key.code_point >= 0; key = next_key()) {
            if (key.code_point > 0) return key.code_point < 256 ? key.code_point : '?';
            if (auto stroke = key.stroke()) return stroke->ascii;
        }
    }
}

void ended(int status) { page_ended(status); }

bool demo_given(const char* path) { return page_demo(path) != 0; }

void replayed(const std::string& verdict) { page_replayed(verdict.c_str()); }

}  // namespace web
