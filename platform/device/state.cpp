#include "platform/device/device.h"

#include "platform/device/cp437.h"
#include "platform/testing.h"

#include <cstdlib>
#include <new>

namespace device {

namespace {
State g_state;
}  // namespace

State& use() {
    ++g_state.ops;
    return g_state;
}

// Made on first use, inside a run or a test: nothing allocates before main.
Config& config() {
    static Config c;
    return c;
}

std::uint64_t calls() { return g_state.ops; }

const std::uint8_t* pixels() { return g_state.fb.data(); }

const std::uint8_t* glyph(unsigned char code) {
    return g_state.bitmap.loaded ? g_state.bitmap.glyphs[code].data() : nullptr;
}

bool no_bitmap_font() { return g_state.no_bitmap_font; }

void State::key(unsigned char ascii, unsigned char scan) { keys.push_back({ascii, scan}); }

void State::text(char32_t code_point) {
    if (auto code = unicode_to_cp437(code_point)) key(*code, 0);
}

void State::quit() { quit_requested = true; }

void check_quit(State& d) {
    if (!d.quit_requested) return;
    d.quit_requested = false;
    if (d.open) {
        d.open = false;
        d.backend->close();
    }
    throw Stop{0};
}

void yield(State& d) {
    if (d.open && !d.damage.empty()) {
        d.frame_first_image = nullptr;
        const device::Damage changed = d.damage.take();
        d.backend->frame(d.fb.data(), changed.rects());
    }
    check_quit(d);
}

Coverage touch(State& d, int x0, int y0, int x1, int y1) {
    if (x1 < 0 || y1 < 0 || x0 >= kWidth || y0 >= kHeight) return Coverage::none;
    d.damage.add(x0, y0, x1, y1);
    return x0 >= 0 && y0 >= 0 && x1 < kWidth && y1 < kHeight ? Coverage::all : Coverage::part;
}

void fail_allocations_after(int successes) { g_state.allocations_before_failure = successes; }

std::size_t live_allocations() { return g_state.heap.size(); }

namespace {

// A fresh device on `backend`; a heap failure set up beforehand stays armed.
void start(Backend& backend) {
    const int failure_countdown = g_state.allocations_before_failure;
    g_state = State();
    g_state.allocations_before_failure = failure_countdown;
    g_state.backend = &backend;
    g_state.fb.assign(kWidth * kHeight, 0);
}

// The game handles a null rt::malloc itself; this is the device's, a
// backend's or the library's own memory running out. The message is left
// out if even that fails.
int out_of_memory(Backend& backend) {
    if (g_state.open) backend.close();
    g_state.open = false;
    try {
        backend.text("\nOut of memory\n");
    } catch (const std::bad_alloc&) {}
    return 1;
}

}  // namespace

int run(Backend& backend, const std::function<int()>& entry) {
    int status;
    try {
        start(backend);
        status = entry();
    } catch (const Stop& stop) {
        status = stop.status;
    } catch (const std::bad_alloc&) {
        status = out_of_memory(backend);
    }
    backend.tone(0);
    if (g_state.open) backend.close();
    g_state.open = false;
    for (void* block : g_state.heap) std::free(block);
    g_state.heap.clear();
    return status;
}

}  // namespace device
