// The SDL backend itself on SDL's dummy video driver: pause and game
// controllers as the game meets them, through poll and wait, and the frames
// it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/gamepad.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system/settings_file.h"
#include "tests/sdl/samples.h"
#include "tests/temp_name.h"

namespace {

// What the backend hands the game.
struct Recorder final : device::Input {
    std::vector<sdl::Keystroke> keys;
    std::u32string typed;
    std::vector<sdl::Keystroke> released;
    bool quitted = false;
    void key(unsigned char ascii, unsigned char scan) override { keys.push_back({ascii, scan}); }
    void text(char32_t c) override { typed += c; }
    void release(unsigned char ascii, unsigned char scan) override { released.push_back({ascii, scan}); }
    void quit() override { quitted = true; }
};

SDL_Event key_down(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event key_up(SDL_Scancode key) {
    SDL_Event e = key_down(key);
    e.type = SDL_KEYUP;
    return e;
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

class SdlBackend : public testing::Test {
protected:
    explicit SdlBackend(const prefs::Preferences& preferences = {}) : backend(preferences) {}
    void SetUp() override {
        // TARVUNE_TEST_VIDEO=x11 runs them again in a real window.
        const char* video = std::getenv("TARVUNE_TEST_VIDEO");
        setenv("SDL_VIDEODRIVER", video ? video : "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy window never has the focus, without which controllers
        // are not heard.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        std::string why;
        ASSERT_TRUE(backend.open(why)) << why;
        backend.poll(game);  // the window's own first events
        game = {};
    }
    void TearDown() override {
        backend.close();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
    void push(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
    }

    sdl::Backend backend;
    Recorder game;
};

struct PauseCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<unsigned char> keys;  // the ascii codes the game gets
    std::u32string typed;
};

// Every case ends the pause; the key that ends it never reaches the game.
TEST_F(SdlBackend, PauseSwallowsTheKeyThatEndsIt) {
    const PauseCase cases[] = {
        {"ESC ends the pause and is swallowed", {key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_ESCAPE)}, {}, U""},
        {"its text too", {key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_X), typed("x"), typed("y")}, {}, U"y"},
        {"a modifier does not end it",
         {key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_LSHIFT), key_down(SDL_SCANCODE_ESCAPE),
          key_down(SDL_SCANCODE_ESCAPE)},
         {27},
         U""},
        {"nor the backend's own keys",
         {key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_F, KMOD_LCTRL), key_down(SDL_SCANCODE_F, KMOD_LCTRL),
          key_down(SDL_SCANCODE_M, KMOD_LCTRL), key_down(SDL_SCANCODE_M, KMOD_LCTRL), key_down(SDL_SCANCODE_RETURN),
          key_down(SDL_SCANCODE_ESCAPE)},
         {27},
         U""},
        {"a second Pause ends it, and goes no further",
         {key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_PAUSE), key_down(SDL_SCANCODE_RETURN)},
         {13},
         U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game = {};
        push(c.events);
        backend.poll(game);
        std::vector<unsigned char> keys;
        for (const auto& k : game.keys) keys.push_back(k.ascii);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(game.typed, c.typed);
    }
}

// A pause inside a delay stops its time: 100 ms with a 300 ms pause in it
// last 400 ms.
TEST_F(SdlBackend, ADelayResumesWhereThePauseStoppedIt) {
    push({key_down(SDL_SCANCODE_PAUSE)});
    std::thread key([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event e = key_down(SDL_SCANCODE_SPACE);
        SDL_PushEvent(&e);
    });
    const sdl::Nanos start = sdl::now();
    backend.wait(100, game);
    const double ms = double(sdl::now() - start) / sdl::kMillisecond;
    key.join();
    EXPECT_GE(ms, 400);
    EXPECT_LT(ms, 460);
    EXPECT_TRUE(game.keys.empty());
}

// A delay lasts its time, never less, however its sleep wakes (in a real
// window, on a timer beside the display's connection), and takes the keys
// that came before it.
TEST_F(SdlBackend, ADelayLastsItsTimeAndTakesTheKeysThatCame) {
    for (unsigned ms : {0u, 1u, 4u, 25u, 60u}) {
        SCOPED_TRACE(ms);
        game = {};
        push({key_down(SDL_SCANCODE_RETURN)});
        const sdl::Nanos start = sdl::now();
        backend.wait(ms, game);
        EXPECT_GE(sdl::now() - start, sdl::Nanos(ms) * sdl::kMillisecond);
        ASSERT_EQ(game.keys.size(), 1u);
        EXPECT_EQ(game.keys[0].ascii, 13);
    }
}

// The colour the window shows at the picture's point (x, y) of 640x480.
std::uint32_t shown_at(int x, int y) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; !window && id < 1000; ++id) window = SDL_GetWindowFromID(id);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) return 0;
    const int px = x * surface->w / device::kWidth, py = y * surface->h / device::kHeight;
    std::uint32_t value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(surface->pixels) + py * surface->pitch + 4 * px, 4);
    return value;
}

// Ticks shaped like the game's: the delay, the balls drawn, the keys polled,
// the figure drawn. Tick k draws its balls on the left half and its figure
// on the right, both in colour k, so a picture whose halves differ shows a
// tick half-drawn. At every pace, no present ever shows one.
TEST_F(SdlBackend, EveryPresentShowsAWholeTick) {
    std::vector<std::uint8_t> pixels(device::kWidth * device::kHeight, 0);
    const device::Rect left{0, 0, device::kWidth / 2, device::kHeight};
    const device::Rect right{device::kWidth / 2, 0, device::kWidth / 2, device::kHeight};
    auto paint = [&](const device::Rect& r, std::uint8_t colour) {
        for (int y = r.y; y < r.y + r.h; ++y) std::memset(&pixels[y * device::kWidth + r.x], colour, r.w);
        backend.frame(pixels.data(), {&r, 1});
    };
    auto whole = [] { return shown_at(160, 240) == shown_at(480, 240); };
    int tick = 0, half_drawn = 0;
    for (unsigned delay : {0u, 1u, 2u, 3u, 6u, 9u, 10u, 16u, 17u, 18u, 24u, 34u, 40u}) {
        for (int i = 0; i < 40; ++i, ++tick) {
            const sdl::Nanos started = sdl::now();
            backend.wait(delay, game);
            paint(left, std::uint8_t(1 + tick % 15));
            const std::uint32_t was = shown_at(160, 240);
            backend.poll(game);
            // What the poll showed, unless the tick took a whole refresh to
            // draw (a test thread held up by the machine), which may be shown.
            const bool shown = shown_at(160, 240) != was;
            if (shown && sdl::now() - started < (delay + 16) * sdl::kMillisecond) half_drawn += !whole();
            paint(right, std::uint8_t(1 + tick % 15));
        }
    }
    EXPECT_EQ(half_drawn, 0);
    EXPECT_NE(shown_at(160, 240), 0u) << "ticks were shown";

    // A loop that draws and polls but never waits is still seen.
    const std::uint32_t before = shown_at(160, 240);
    const sdl::Nanos start = sdl::now();
    while (shown_at(160, 240) == before && sdl::now() - start < 500 * sdl::kMillisecond) {
        paint(left, std::uint8_t(1 + (tick + 1) % 15));
        backend.poll(game);
    }
    EXPECT_NE(shown_at(160, 240), before);
}

// The window opens on the game's first frame: the sound and the controllers
// are opened only once the game reads its input, after that frame is shown.
TEST(SdlBackendStart, TheFirstFrameIsShownBeforeSoundAndControllersOpen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::Backend backend;
    std::string why;
    ASSERT_TRUE(backend.open(why)) << why;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER), 0u);
    const std::vector<std::uint8_t> pixels(device::kWidth * device::kHeight, 9);
    const device::Rect whole{0, 0, device::kWidth, device::kHeight};
    backend.frame_paced(pixels.data(), {&whole, 1});
    EXPECT_NE(shown_at(320, 240), 0u) << "the first frame is shown at once";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER), 0u);
    Recorder game;
    backend.poll(game);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER), SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    backend.close();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

// What is told before the window opens (the settings file's problems, a
// replay's keys) is shown as it opens, one a line, for the longest time.
TEST(SdlBackendStart, MessagesToldBeforeTheWindowOpensShowAsItOpens) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::Backend backend;
    backend.message("settings.conf, line 7: escape = nothing is refused", 300);
    backend.message("replay: + faster", 100);
    EXPECT_EQ(backend.message_shown(), "");
    std::string why;
    ASSERT_TRUE(backend.open(why)) << why;
    EXPECT_EQ(backend.message_shown(), "settings.conf, line 7: escape = nothing is refused\nreplay: + faster");
    Recorder game;
    backend.wait(150, game);
    EXPECT_NE(backend.message_shown(), "") << "shown for the longer time";
    backend.wait(200, game);
    EXPECT_EQ(backend.message_shown(), "");
    backend.close();
    unsetenv("SDL_VIDEODRIVER");
}

// Ctrl+M in the middle of a tone, and again: silence at once, then the tone
// still sounding comes back.
TEST(SdlBackendSound, CtrlMMutesAToneAndBringsItBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Recorder game;
    const std::vector<float> samples = disk_recording([&] {
        sdl::Backend backend;
        std::string why;
        ASSERT_TRUE(backend.open(why)) << why;
        backend.wait(150, game);
        backend.tone(200);
        backend.wait(100, game);
        SDL_Event mute = key_down(SDL_SCANCODE_M, KMOD_LCTRL);
        SDL_PushEvent(&mute);
        backend.wait(100, game);
        SDL_PushEvent(&mute);
        backend.wait(100, game);
        backend.tone(0);
        backend.wait(150, game);
        backend.close();
    });
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(game.keys.empty()) << "Ctrl+M reached the game";
    const std::vector<Span> heard = sounds(samples);
    ASSERT_EQ(heard.size(), 2u) << "the tone, muted in its middle";
    for (const Span& s : heard) EXPECT_NEAR((s.end - s.first) / kRate, 0.100, 0.02);
}

// The backend's keys say what they did over the picture, for a while; the
// pause says so while it lasts.
TEST_F(SdlBackend, KeysSayWhatTheyDidOverThePicture) {
    EXPECT_EQ(backend.message_shown(), "");
    push({key_down(SDL_SCANCODE_M, KMOD_LCTRL)});
    backend.poll(game);
    EXPECT_EQ(backend.message_shown(), "sound off");
    push({key_down(SDL_SCANCODE_DOWN, KMOD_LCTRL), key_down(SDL_SCANCODE_DOWN, KMOD_LCTRL)});
    backend.poll(game);
    EXPECT_EQ(backend.message_shown(), "volume 80% (sound off: Ctrl+M)");
    backend.message("Best 3 of 10: 25 points", 100);
    EXPECT_EQ(backend.message_shown(), "Best 3 of 10: 25 points");
    backend.wait(150, game);
    EXPECT_EQ(backend.message_shown(), "") << "gone once its time is up";
    std::thread key([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event e = key_down(SDL_SCANCODE_SPACE);
        SDL_PushEvent(&e);
    });
    push({key_down(SDL_SCANCODE_PAUSE)});
    backend.wait(1, game);
    key.join();
    EXPECT_EQ(backend.message_shown(), "") << "the pause's message goes with it";
    EXPECT_TRUE(game.keys.empty()) << "the backend's keys never reach the game";
}

// What the player changes is kept in the settings file, and only that: a
// setting the file holds otherwise stays as it is.
TEST(SdlBackendSettings, KeepsWhatThePlayerChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder = temp_pattern("tarvune-keep");
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string file = folder + "/tarvune/settings.conf";
    {
        FILE* f = nullptr;
        ASSERT_EQ(mkdir((folder + "/tarvune").c_str(), 0700), 0);
        f = std::fopen(file.c_str(), "w");
        std::fputs("volume = 30\npicture = whole\n", f);
        std::fclose(f);
    }
    prefs::Preferences preferences;
    preferences.volume = 70;  // from the command line, this run only
    sdl::Backend backend(preferences, {.keep_file = file});
    std::string why;
    ASSERT_TRUE(backend.open(why)) << why;
    Recorder game;
    SDL_Event mute = key_down(SDL_SCANCODE_M, KMOD_LCTRL);
    SDL_PushEvent(&mute);
    backend.poll(game);
    backend.close();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    prefs::Preferences kept;
    ASSERT_TRUE(sdl::load_settings(file, kept, why)) << why;
    EXPECT_TRUE(kept.mute);
    EXPECT_EQ(kept.volume, 30);
    EXPECT_EQ(kept.look, prefs::Look::whole);
    std::remove(file.c_str());
    rmdir((folder + "/tarvune").c_str());
    rmdir(folder.c_str());
}

TEST(SdlBackendGamepad, StickGivesADirectionOutsideTheDeadZoneAndKeepsItWithin) {
    using sdl::Stick;
    const struct {
        int x, y;
        Stick before, after;
    } cases[] = {
        {0, 0, Stick::centre, Stick::centre},       {15000, 0, Stick::centre, Stick::centre},  // inside the dead zone
        {20000, 3000, Stick::centre, Stick::right}, {-20000, 3000, Stick::centre, Stick::left},
        {3000, -32768, Stick::centre, Stick::up},   {-20000, 25000, Stick::centre, Stick::down},  // the stronger axis
        {14000, 0, Stick::right, Stick::right},  // kept while falling back
        {10000, 0, Stick::right, Stick::centre},    {0, 14000, Stick::right, Stick::centre},
        {20000, -25000, Stick::right, Stick::up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(sdl::stick_direction(c.x, c.y, c.before), c.after);
    }
}

// A virtual controller, plugged in while the game runs.
class SdlBackendVirtualPad : public SdlBackend {
protected:
    explicit SdlBackendVirtualPad(const prefs::Preferences& preferences = {}) : SdlBackend(preferences) {}
    void SetUp() override {
        SDL_version v;
        SDL_GetVersion(&v);
        if (SDL_VERSIONNUM(v.major, v.minor, v.patch) < SDL_VERSIONNUM(2, 24, 0))
            GTEST_SKIP() << "SDL maps a virtual controller's buttons by their number from 2.24 on";
        SdlBackend::SetUp();
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        backend.poll(game);
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(0);
        SdlBackend::TearDown();
    }
    // Presses and releases `button`: the keystrokes the game gets for it.
    std::vector<sdl::Keystroke> press(SDL_GameControllerButton button) {
        game = {};
        SDL_JoystickSetVirtualButton(pad, button, 1);
        backend.poll(game);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        backend.poll(game);
        return game.keys;
    }
    std::vector<sdl::Keystroke> stick(Sint16 x, Sint16 y) {
        game = {};
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
        backend.poll(game);
        return game.keys;
    }

    SDL_Joystick* pad = nullptr;
};

bool is(const std::vector<sdl::Keystroke>& keys, unsigned char ascii, unsigned char scan) {
    return keys.size() == 1 && keys[0].ascii == ascii && keys[0].scan == scan;
}

// Every button a player has: the game's keys, and the backend's own, as the
// keyboard's are.
TEST(SdlBackendGamepad, ButtonsAreKeysOrTheBackendsCommands) {
    using sdl::Command;
    using sdl::Keystroke;
    const struct {
        const char* name;
        Uint8 button;
        sdl::Press press;
    } cases[] = {
        {"D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, Keystroke{0, 72}},
        {"D-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, Keystroke{0, 80}},
        {"D-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, Keystroke{0, 75}},
        {"D-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Keystroke{0, 77}},
        {"A", SDL_CONTROLLER_BUTTON_A, Keystroke{' ', 57}},
        {"Y", SDL_CONTROLLER_BUTTON_Y, Keystroke{'y', 21}},
        {"B", SDL_CONTROLLER_BUTTON_B, Keystroke{'n', 49}},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Keystroke{'-', 74}},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Keystroke{'+', 78}},
        {"Start", SDL_CONTROLLER_BUTTON_START, Command::pause},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, Command::quit},
        {"X", SDL_CONTROLLER_BUTTON_X, Command::mute},
        {"Guide", SDL_CONTROLLER_BUTTON_GUIDE, Command::screenshot},
        {"Share", SDL_CONTROLLER_BUTTON_MISC1, Command::screenshot},
        {"left stick", SDL_CONTROLLER_BUTTON_LEFTSTICK, Command::fullscreen},
        {"right stick", SDL_CONTROLLER_BUTTON_RIGHTSTICK, Command::look},
        {"a paddle", SDL_CONTROLLER_BUTTON_PADDLE1, std::monostate{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sdl::Press got = sdl::button_press(c.button);
        ASSERT_EQ(got.index(), c.press.index());
        if (const auto* k = std::get_if<Keystroke>(&got)) {
            EXPECT_EQ(k->ascii, std::get<Keystroke>(c.press).ascii);
            EXPECT_EQ(k->scan, std::get<Keystroke>(c.press).scan);
        }
        if (const auto* command = std::get_if<Command>(&got)) {
            EXPECT_EQ(*command, std::get<Command>(c.press));
        }
    }
}

TEST(SdlBackendGamepad, ATriggerIsPressedPastHalfAndReleasedBelowAQuarter) {
    const struct {
        int value;
        bool before, after;
    } cases[] = {{0, false, false},   {16000, false, false}, {16001, false, true}, {32767, false, true},
                 {12000, true, true}, {8000, true, true},    {7999, true, false},  {0, true, false}};
    for (const auto& c : cases) EXPECT_EQ(sdl::trigger_down(c.value, c.before), c.after) << c.value;
}

TEST_F(SdlBackendVirtualPad, ButtonsGiveTheirKeys) {
    EXPECT_TRUE(is(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 0, 75));
    EXPECT_TRUE(is(press(SDL_CONTROLLER_BUTTON_A), ' ', 57));
    EXPECT_TRUE(is(press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), '+', 78));
    EXPECT_TRUE(press(SDL_CONTROLLER_BUTTON_X).empty()) << "mute is the backend's";
    EXPECT_EQ(backend.message_shown(), "sound off");
}

// The player's own keys: WASD steer, F12 does nothing, keypad 7 pauses, the
// controller's west button is ESC.
prefs::Preferences remapped() {
    prefs::Preferences p;
    for (const auto& [from, to] : {std::pair{"w", "up"},
                                   {"a", "left"},
                                   {"s", "down"},
                                   {"d", "right"},
                                   {"f12", "nothing"},
                                   {"keypad7", "pause"},
                                   {"pad_west", "escape"},
                                   {"mouse_left", "space"},
                                   {"mouse_right", "enter"}})
        EXPECT_EQ(p.keys.read(from, to), "");
    return p;
}

class SdlBackendRemapped : public SdlBackendVirtualPad {
protected:
    SdlBackendRemapped() : SdlBackendVirtualPad(remapped()) {}
};

TEST_F(SdlBackendRemapped, KeysAndButtonsGiveWhatThePlayerMappedThemTo) {
    push({key_down(SDL_SCANCODE_W), typed("w"), key_down(SDL_SCANCODE_D), typed("d"), key_down(SDL_SCANCODE_E),
          typed("e"), key_down(SDL_SCANCODE_W, KMOD_LCTRL), key_down(SDL_SCANCODE_UP), key_down(SDL_SCANCODE_F12)});
    backend.poll(game);
    const std::vector<sdl::Keystroke> steered{{0, 72}, {0, 77}, {23, 17}, {0, 72}};
    ASSERT_EQ(game.keys.size(), steered.size());
    for (std::size_t i = 0; i < steered.size(); ++i)
        EXPECT_TRUE(game.keys[i].ascii == steered[i].ascii && game.keys[i].scan == steered[i].scan) << i;
    EXPECT_EQ(game.typed, U"e") << "a remapped key types nothing; a key not remapped types as ever";
    EXPECT_EQ(backend.message_shown(), "") << "F12 saves no screenshot";
    EXPECT_TRUE(is(press(SDL_CONTROLLER_BUTTON_X), 27, 1)) << "west ends the game as ESC does";
    EXPECT_TRUE(is(press(SDL_CONTROLLER_BUTTON_A), ' ', 57)) << "a button not remapped gives its own";
    game = {};
    push({key_down(SDL_SCANCODE_KP_7), key_down(SDL_SCANCODE_W), key_down(SDL_SCANCODE_W)});
    backend.poll(game);
    EXPECT_TRUE(is(game.keys, 0, 72)) << "keypad 7 pauses, and the first key after it is swallowed";
    game = {};
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        push({e});
    }
    backend.poll(game);
    ASSERT_EQ(game.keys.size(), 2u) << "the middle button is not mapped";
    EXPECT_TRUE(game.keys[0].ascii == ' ' && game.keys[1].ascii == 13) << "a mouse button can be a switch";
}

// What a switch needs to time a press: each key, mouse button and
// controller button let go releases the keystroke it gave.
TEST_F(SdlBackendRemapped, KeysAndButtonsLetGoOfWhatTheyGave) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONUP;
    mouse.button.button = SDL_BUTTON_LEFT;
    press(SDL_CONTROLLER_BUTTON_A);
    push({key_up(SDL_SCANCODE_SPACE), key_up(SDL_SCANCODE_RETURN), key_up(SDL_SCANCODE_W), key_up(SDL_SCANCODE_E),
          mouse});
    backend.poll(game);
    const std::vector<sdl::Keystroke> released{{' ', 57}, {' ', 57}, {13, 28}, {0, 72}, {' ', 57}};
    ASSERT_EQ(game.released.size(), released.size()) << "E types a letter: nothing a switch can be";
    for (std::size_t i = 0; i < released.size(); ++i) EXPECT_EQ(game.released[i], released[i]) << i;
}

// A virtual pad's trigger axis runs from -32768 (released) to 32767.
TEST_F(SdlBackendVirtualPad, TheTriggersTurnTheVolume) {
    game = {};
    for (Sint16 value : {-32768, 32767, 20000, -32768, 32767, -32768}) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, value);
        backend.poll(game);
    }
    EXPECT_EQ(backend.message_shown(), "volume 80%") << "two pulls, two steps down";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    backend.poll(game);
    EXPECT_EQ(backend.message_shown(), "volume 90%");
    EXPECT_TRUE(game.keys.empty());
}

TEST_F(SdlBackendVirtualPad, EachNewStickDirectionIsOneArrow) {
    EXPECT_TRUE(is(stick(30000, 0), 0, 77));
    EXPECT_TRUE(stick(32767, 1000).empty()) << "held: no more keys";
    EXPECT_TRUE(is(stick(0, -30000), 0, 72));
    EXPECT_TRUE(stick(0, 0).empty());
    EXPECT_TRUE(is(stick(0, -30000), 0, 72)) << "the same direction again after the centre";
}

// Each case: a first button that pauses, and a second that answers while
// the pause waits; what the game gets of them.
TEST_F(SdlBackendVirtualPad, StartPausesAndBackAsksBeforeItQuits) {
    const struct {
        const char* name;
        SDL_GameControllerButton first, second;
        std::vector<unsigned char> keys;
        const char* asked;
    } cases[] = {
        {"Start twice: paused, then going on",
         SDL_CONTROLLER_BUTTON_START,
         SDL_CONTROLLER_BUTTON_START,
         {},
         "paused, press a key"},
        {"any other button ends the pause and is swallowed",
         SDL_CONTROLLER_BUTTON_START,
         SDL_CONTROLLER_BUTTON_A,
         {},
         "paused, press a key"},
        {"Back twice is ESC",
         SDL_CONTROLLER_BUTTON_BACK,
         SDL_CONTROLLER_BUTTON_BACK,
         {27},
         "quit? Back again: yes, any other button: no"},
        {"Back, then another button: no",
         SDL_CONTROLLER_BUTTON_BACK,
         SDL_CONTROLLER_BUTTON_B,
         {},
         "quit? Back again: yes, any other button: no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game = {};
        std::string asked;
        // The game stands still in the pause meanwhile: what it shows is read
        // while nothing changes it.
        std::thread answer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            SDL_JoystickSetVirtualButton(pad, c.first, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            asked = backend.message_shown();
            SDL_JoystickSetVirtualButton(pad, c.second, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            SDL_JoystickSetVirtualButton(pad, c.second, 0);
        });
        SDL_JoystickSetVirtualButton(pad, c.first, 1);
        backend.poll(game);  // pauses, and holds until the answer
        answer.join();
        backend.poll(game);
        EXPECT_EQ(asked, c.asked);
        std::vector<unsigned char> keys;
        for (const auto& k : game.keys) keys.push_back(k.ascii);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(backend.message_shown(), "") << "nothing shown once it goes on";
    }
}

// SDL is told not to read controllers by itself (its event wait would poll
// every millisecond): a key wait wakes to read them, and a press during a
// delay arrives as the delay ends.
TEST_F(SdlBackendVirtualPad, KeyWaitsAndDelaysReadTheControllers) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    for (int i = 0; i < 20 && game.keys.empty(); ++i) backend.wait_input(game);
    EXPECT_TRUE(is(game.keys, ' ', 57)) << "within the key waits' wake-ups";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    game = {};
    backend.wait(1, game);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    backend.wait(1, game);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    EXPECT_TRUE(is(game.keys, 'n', 49));
}

TEST_F(SdlBackendVirtualPad, UnpluggedItGivesNothingMore) {
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(0);
    backend.poll(game);
    EXPECT_EQ(SDL_NumJoysticks(), 0);
}

}  // namespace
