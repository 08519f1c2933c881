// Memory running out anywhere but in the game's own rt::malloc: a font that
// cannot be loaded is unusable, anything else ends the run with a message
// and status 1. Never an escaping exception, never an abort.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "game/flow/flow.h"
#include "platform/device/bitmap_font.h"
#include "platform/device/stroke_font.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

// Allocations through operator new to let through before failing (-1:
// never fail), and how many to fail then (-1: all).
std::atomic<long> g_until_failure{-1};
std::atomic<long> g_failures{0};
std::atomic<long> g_allocations{0};

bool next_allocation_fails() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_until_failure.load(std::memory_order_relaxed) < 0) return false;
    if (g_until_failure.fetch_sub(1, std::memory_order_relaxed) > 0) return false;
    g_until_failure.store(0, std::memory_order_relaxed);
    const long left = g_failures.load(std::memory_order_relaxed);
    if (left == 0) {
        g_until_failure.store(-1, std::memory_order_relaxed);
        return false;
    }
    if (left > 0) g_failures.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

// Operator new fails as set up, for the life of one of these.
struct FailingNew {
    FailingNew(long after, long failures) {
        g_failures = failures;
        g_until_failure = after;
    }
    ~FailingNew() { g_until_failure = -1; }
};

}  // namespace

// Out of line, so that the compiler never pairs a new it sees with a free.
[[gnu::noinline]] void* take(std::size_t size) {
    if (next_allocation_fails()) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void give_back(void* p) noexcept { std::free(p); }

void* operator new(std::size_t size) { return take(size); }
void operator delete(void* p) noexcept { give_back(p); }
void operator delete(void* p, std::size_t) noexcept { give_back(p); }

namespace {

class LowMemory : public Headless {};

bool about_memory(const std::string& output) {
    for (const char* message : {"Out of memory", "Memory overflow", "No hay memoria", "no memory for the 8x8 font"})
        if (output.find(message) != std::string::npos) return true;
    return false;
}

TEST_F(LowMemory, AFontThatCannotBeLoadedIsUnusable) {
    device::StrokeFont stroke;
    device::BitmapFont bitmap;
    const std::string stroke_file = "/usr/share/hershey-fonts/gothiceng.jhf";
    const std::string bitmap_file = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";
    std::string why;
    why.reserve(64);
    bool stroke_loaded, bitmap_loaded;
    {
        FailingNew none(0, -1);
        stroke_loaded = device::load_stroke_font(stroke, stroke_file);
        bitmap_loaded = device::load_bitmap_font(bitmap, bitmap_file, why);
    }
    EXPECT_FALSE(stroke_loaded);
    EXPECT_FALSE(stroke.loaded);
    EXPECT_FALSE(bitmap_loaded);
    EXPECT_FALSE(bitmap.loaded);
    EXPECT_EQ(why, "no memory for the 8x8 font");
}

TEST_F(LowMemory, OutsideTheGameItEndsTheRunWithAMessage) {
    const Outcome out = run([] {
        int driver = DETECT, mode;
        initgraph(&driver, &mode, "");
        FailingNew once(0, 1);
        rt::printf("a text too long to be stored in place");
        return 0;
    });
    EXPECT_EQ(out.status, 1);
    EXPECT_FALSE(screen.is_open());
    EXPECT_EQ(screen.output(), "\nOut of memory\n");
}

// A short game, the title to the second life, with one allocation after
// another made to fail: each run ends with status 0, or 1 with a message
// about memory (the game's own where rt::malloc gave it nothing), closed and
// with nothing left allocated.
TEST_F(LowMemory, EveryAllocationOfAGameMayFail) {
    auto script = [this] {
        screen.key_at(1000, ' ');
        screen.key_at(3000, ' ');
        screen.key_at(3100, 0, 77);
        screen.key_at(6000, '+');
        screen.quit_at(8000);
    };
    script();
    g_allocations = 0;
    ASSERT_EQ(run(tarvune::main).status, 0);
    const long total = g_allocations;
    ASSERT_GT(total, 10);
    int ended_short = 0;
    // Each of the start's allocations, then a hundred spread over the rest.
    for (long k = 0; k < total; k += k < 100 ? 1 : 1 + total / 100) {
        restart();
        script();
        int status;
        {
            FailingNew at(k, 1);
            status = run(tarvune::main).status;
        }
        SCOPED_TRACE(k);
        EXPECT_TRUE(status == 0 || status == 1) << status;
        EXPECT_FALSE(screen.is_open());
        EXPECT_EQ(device::live_allocations(), 0u);
        if (status == 1) {
            ++ended_short;
            EXPECT_TRUE(about_memory(screen.output())) << screen.output();
        }
    }
    EXPECT_GT(ended_short, 0);
}

}  // namespace
