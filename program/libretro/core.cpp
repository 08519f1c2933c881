// The libretro API: the frontend calls these, once a frame and around.
#include <libretro.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "platform/demo/file.h"
#include "platform/host.h"
#include "platform/keyboard/pad.h"
#include "platform/libretro/keys.h"
#include "program/libretro/hold.h"
#include "program/libretro/session.h"
#include "program/libretro/table.h"

namespace {

// The frontend hands these over through the retro_set_ functions below. They are called without a
// null check, so each must be set before the first frame runs.
retro_environment_t environment;
retro_video_refresh_t video;
retro_audio_sample_batch_t audio_batch;
retro_input_poll_t input_poll;
retro_input_state_t input_state;

// The RetroPad's buttons by where they sit, as the controllers' table names them.
struct RetroButton {
    // The libretro id doubles as a bit number in the session's held buttons: id 4 is the mask 1u
    // << 4, or 16.
    unsigned id;
    pc::Button button;
};
// Every id here is below 16, which keeps the bits from kStickShift up free for the stick.
constexpr RetroButton kRetroPad[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, pc::Button::up},           {RETRO_DEVICE_ID_JOYPAD_DOWN, pc::Button::down},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, pc::Button::left},       {RETRO_DEVICE_ID_JOYPAD_RIGHT, pc::Button::right},
    {RETRO_DEVICE_ID_JOYPAD_B, pc::Button::south},         {RETRO_DEVICE_ID_JOYPAD_A, pc::Button::east},
    {RETRO_DEVICE_ID_JOYPAD_Y, pc::Button::west},          {RETRO_DEVICE_ID_JOYPAD_X, pc::Button::north},
    {RETRO_DEVICE_ID_JOYPAD_L, pc::Button::left_shoulder}, {RETRO_DEVICE_ID_JOYPAD_R, pc::Button::right_shoulder},
    {RETRO_DEVICE_ID_JOYPAD_L2, pc::Button::left_trigger}, {RETRO_DEVICE_ID_JOYPAD_R2, pc::Button::right_trigger},
    {RETRO_DEVICE_ID_JOYPAD_START, pc::Button::start},     {RETRO_DEVICE_ID_JOYPAD_SELECT, pc::Button::back},
};
// The stick's direction is kept with the buttons, above them.
constexpr unsigned kStickShift = 16;

// What the core keeps between the frontend's calls. The session is null before a game is loaded
// and after it is unloaded, so calls that may come at such times check it first.
struct Core {
    std::unique_ptr<libretro::Session> session;
    libretro::Hold hold;
    std::string scores_folder;
    std::string table;  // the best ten as listed
    bool show_table = false;
    // Whether the frontend accepts a null picture as "show the last one again".
    bool can_dupe = false;
    // The run is over while its session still exists: frames are still presented but the game is
    // no longer stepped. A load, a reset or a loaded save state clears it.
    bool ended = false;
    int volume = 100;
    bool muted = false;
    bool told_no_state = false;  // once a run: rewind asks for a state every frame
    // Left and right samples in turn, two values for each moment of sound.
    std::vector<std::int16_t> samples;
    std::vector<std::uint32_t> shown;  // the picture with the table over it
};
Core core;

// Shows a line for `frames` frames. The message carries only a pointer, so the text is kept in a
// static string that outlives the call; the next call overwrites it.
void say(const std::string& text, unsigned frames = 180) {
    static std::string kept;
    kept = text;
    retro_message message{kept.c_str(), frames};
    environment(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
}

// Muting leaves core.volume untouched, so the old volume returns when the sound does. Needs a
// session.
void apply_sound() { core.session->screen().speaker().set_volume(core.muted ? 0 : core.volume); }

// The option's value, or null when the frontend does not have it.
const char* variable(const char* key) {
    retro_variable v{key, nullptr};
    return environment(RETRO_ENVIRONMENT_GET_VARIABLE, &v) ? v.value : nullptr;
}

// An option without a value leaves its setting alone. All three are read again whenever one
// changes, so a volume or mute set from the controller then gives way to the options.
void read_options() {
    if (const char* v = variable("tarvune_volume")) core.volume = std::atoi(v);
    if (const char* v = variable("tarvune_sound")) core.muted = std::strcmp(v, "off") == 0;
    if (const char* v = variable("tarvune_best_ten")) core.show_table = std::strcmp(v, "shown") == 0;
    if (core.session) apply_sound();
}

// What a host's command does here; full screen, the scale and screenshots
// are the frontend's own.
void command(pc::PadCommand c) {
    switch (c) {
    case pc::PadCommand::pause:
        core.hold.pause();
        break;
    case pc::PadCommand::quit:
        core.hold.ask_to_quit();
        break;
    case pc::PadCommand::mute:
        core.muted = !core.muted;
        say(core.muted ? "Sound off" : "Sound on", 90);
        break;
    case pc::PadCommand::quieter:
    case pc::PadCommand::louder:
        // Steps of ten, held within 0 to 100: louder at 100 makes 110, which is clamped back to
        // 100.
        core.volume = std::clamp(core.volume + (c == pc::PadCommand::louder ? 10 : -10), 0, 100);
        say("Volume " + std::to_string(core.volume), 90);
        break;
    default:
        break;
    }
    apply_sound();
}

// The hold sees a press first and may use it up; only a press it has no claim to is looked up as a
// keystroke for the game or a command for the core.
void pressed(pc::Button button) {
    switch (core.hold.press(button == pc::Button::back)) {
    case libretro::Hold::Answer::quit:
        // ESC as the game reads it: ASCII 27, scan code 1.
        return core.session->screen().press({27, 1});
    case libretro::Hold::Answer::taken:
        return;
    case libretro::Hold::Answer::none:
        break;
    }
    const pc::PadPress press = pc::press(button);
    if (const auto* k = std::get_if<device::Keystroke>(&press)) core.session->screen().press(*k);
    if (const auto* c = std::get_if<pc::PadCommand>(&press)) command(*c);
}

// Polls the controller once a frame and turns changes into presses, by comparing with what the
// session remembers from the frame before.
void read_pad() {
    std::uint32_t& held = core.session->buttons;
    std::uint32_t now = 0;
    for (const RetroButton& b : kRetroPad)
        if (input_state(0, RETRO_DEVICE_JOYPAD, 0, b.id)) now |= 1u << b.id;
    // Only buttons down now and up before count, so one held for many frames is pressed once. With
    // held 0b01 and now 0b11, only bit 1 passes.
    for (const RetroButton& b : kRetroPad)
        if ((now & ~held) & (1u << b.id)) pressed(b.button);
    const int x = input_state(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X);
    const int y = input_state(0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y);
    // The direction of the last frame, unpacked from the three bits above the buttons;
    // stick_direction takes it into account.
    const auto before = pc::Stick((held >> kStickShift) & 7);
    const pc::Stick stick = pc::stick_direction(x, y, before);
    // A stroke is sent when the direction changes, not while it stays or when it returns to the
    // centre. During a hold the push only ends the hold, as a button would.
    if (stick != before && stick != pc::Stick::centre && core.hold.press(false) == libretro::Hold::Answer::none)
        core.session->screen().press(*pc::stick_stroke(stick));
    // Buttons and direction are stored together for the next frame: a stick value of 2 becomes 2
    // << 16, clear of every button's bit.
    held = now | std::uint32_t(stick) << kStickShift;
}

// The frontend calls this for key events, which may come with no game loaded. Releases are
// ignored.
void keyboard(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
    if (!down || !core.session) return;
    const libretro::KeyPress press = libretro::key_press(keycode, character, modifiers);
    // Tested before the hold is asked, so a key that means nothing to the game does not end a
    // pause.
    if (!press.key && !press.typed) return;
    // A key counts as "any other button", ESC included: it dismisses the quit question and is used
    // up by doing so.
    if (core.hold.press(false) != libretro::Hold::Answer::none) return;
    if (press.key) core.session->screen().press(*press.key);
    if (press.typed) core.session->screen().type(press.typed);
}

// Names the controls for the frontend's menus. The list is static so that it outlives the call,
// and is rebuilt on each load.
void describe_input() {
    static std::vector<retro_input_descriptor> descriptors;
    descriptors.clear();
    for (const RetroButton& b : kRetroPad)
        for (const pc::PadButton& p : pc::pad_buttons())
            if (p.button == b.button) descriptors.push_back({0, RETRO_DEVICE_JOYPAD, 0, b.id, p.name});
    descriptors.push_back({0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X, "Steer"});
    descriptors.push_back({0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y, "Steer"});
    // An entry with a null description ends the list.
    descriptors.push_back({0, 0, 0, 0, nullptr});
    environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

// A folder the frontend names, or empty when it refuses, gives null or gives an empty path;
// callers take empty as "no folder".
std::string directory(unsigned which) {
    const char* dir = nullptr;
    return environment(which, &dir) && dir && *dir ? std::string(dir) : std::string();
}

// The fonts from the frontend's system folder first, then the system's own.
void find_fonts() {
    const std::string system = directory(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY);
    device::Config& config = device::config();
    // Starts from the defaults each time, so loading a second game does not insert the same paths
    // twice.
    config = device::Config();
    if (system.empty()) return;
    config.bitmap_fonts.insert(config.bitmap_fonts.begin(), system + "/tarvune/Uni2-VGA8.psf.gz");
    config.stroke_font_dirs.insert(config.stroke_font_dirs.begin(), system + "/tarvune");
}

// Without a scores folder the table stays empty, and present() shows its "no game yet" line
// instead.
void list_best_ten() { core.table = core.scores_folder.empty() ? "" : libretro::best_ten(core.scores_folder); }

void present() {
    libretro::Screen& screen = core.session->screen();
    const bool fresh = screen.take_fresh();
    const std::uint32_t* picture = screen.picture();
    if (core.show_table) {
        // The table is drawn on a copy, which leaves the session's own picture unmarked.
        core.shown.assign(picture, picture + device::kWidth * device::kHeight);
        libretro::draw_table(core.shown.data(), core.table.empty() ? "The best ten: no game yet" : core.table);
        picture = core.shown.data();
    } else if (!fresh && core.can_dupe) {
        // A null picture makes the frontend repeat the one before, sparing a copy when nothing has
        // changed.
        return video(nullptr, device::kWidth, device::kHeight, 0);
    }
    // The last argument is the length of a row in bytes, four to a pixel.
    video(picture, device::kWidth, device::kHeight, device::kWidth * sizeof(std::uint32_t));
}

// A frame's worth of sound: the game's up to the frame's end, or silence
// while it stands still.
void sound(bool stepped) {
    core.samples.clear();
    if (stepped)
        core.session->screen().speaker().render(core.session->stepper().frame_end_us(), core.samples);
    else
        core.samples.assign(2 * libretro::kSampleRate / libretro::kFramesPerSecond, 0);
    // The callback counts pairs of samples and may take fewer than offered. Of 1600 samples it is
    // offered 800 pairs; if it takes 500, `at` moves to 1000 and the remaining 300 are offered
    // next.
    for (std::size_t at = 0; at < core.samples.size();)
        at += 2 * audio_batch(core.samples.data() + at, (core.samples.size() - at) / 2);
}

void run_ended() {
    // A watched demo stays on its last screen with its verdict told, while a played run is ended
    // and the frontend asked to shut down.
    core.ended = true;
    if (core.session->watching()) {
        // The screen the demo ends on, shown or not before the game closed it.
        core.session->screen().show_all(device::pixels());
        const std::string& verdict = core.session->verdict();
        say(verdict.empty() ? "The demo has ended" : "The demo left its recording: " + verdict, 600);
        return;
    }
    core.session->end();
    environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
}

// The clock's one reading from outside, at a run's start: the frontend's
// time, or TARVUNE_LIBRETRO_CLOCK's seconds for a test frontend's runs that
// must repeat.
std::int64_t start_seconds() {
    // The whole value must be a number of zero or more: "12x", "-5" and an empty value fall
    // through to the system's time.
    if (const char* given = std::getenv("TARVUNE_LIBRETRO_CLOCK")) {
        std::int64_t seconds = 0;
        const char* end = given + std::strlen(given);
        if (*given && std::from_chars(given, end, seconds).ptr == end && seconds >= 0) return seconds;
    }
    return std::int64_t(std::time(nullptr));
}

// Passes on, once a frame, what the session, the game's text output and the hold have to say.
void tell_messages() {
    for (const std::string& m : core.session->take_messages()) say(m);
    const std::string text = core.session->screen().take_text();
    if (!text.empty()) say(text, 600);
    // Shown for 60 frames and given again every 60 calls, so the line stays up as long as the hold
    // lasts.
    if (const char* m = core.hold.message()) say(m, 60);
}

}  // namespace

RETRO_API unsigned retro_api_version() { return RETRO_API_VERSION; }

RETRO_API void retro_set_environment(retro_environment_t cb) {
    environment = cb;
    // Lets the frontend start the core without content; retro_load_game then begins a new game
    // instead of watching a demo.
    bool no_game = true;
    cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
    // The first value listed is an option's default, and these agree with the defaults in Core.
    static const retro_variable kOptions[] = {
        {"tarvune_volume", "Volume; 100|90|80|70|60|50|40|30|20|10|0"},
        {"tarvune_sound", "Sound; on|off"},
        {"tarvune_best_ten", "The best ten; hidden|shown"},
        {nullptr, nullptr},
    };
    cb(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kOptions));
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb) { video = cb; }
// Unused, as all sound goes out through the batch callback.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) { audio_batch = cb; }
RETRO_API void retro_set_input_poll(retro_input_poll_t cb) { input_poll = cb; }
RETRO_API void retro_set_input_state(retro_input_state_t cb) { input_state = cb; }
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_init() {}
RETRO_API void retro_deinit() { core = Core(); }

RETRO_API void retro_get_system_info(retro_system_info* info) {
    *info = {};
    info->library_name = "Tarvune I";
    info->library_version = TARVUNE_VERSION;
    // Demos are the only content, and need_fullpath asks for a path because demo::load reads the
    // file itself.
    info->valid_extensions = "demo";
    info->need_fullpath = true;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
    *info = {};
    // The shape is given as 4:3 whatever the pixel counts, so the frontend stretches the picture
    // to it.
    info->geometry = {device::kWidth, device::kHeight, device::kWidth, device::kHeight, 4.0f / 3.0f};
    info->timing = {double(libretro::kFramesPerSecond), double(libretro::kSampleRate)};
}

// Starts a new game, or watches a demo when a path is given. The demo is loaded and verified
// before any session is made, so a bad one fails the load and leaves none behind.
RETRO_API bool retro_load_game(const retro_game_info* game) {
    retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    // Pictures are handed over as 32-bit pixels, so a frontend that refuses this format cannot run
    // the core.
    if (!environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
    if (!environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &core.can_dupe)) core.can_dupe = false;
    const std::string saves = directory(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY);
    core.scores_folder = saves.empty() ? "" : saves + "/tarvune";
    find_fonts();
    describe_input();
    retro_keyboard_callback callback{keyboard};
    environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &callback);
    std::optional<demo::Demo> watched;
    if (game && game->path) {
        std::string error;
        watched = demo::load(game->path, error);
        if (watched) error = libretro::verify(*watched);
        if (!error.empty()) {
            say("Not a demo to watch: " + error, 600);
            return false;
        }
    }
    list_best_ten();
    // A watched demo's session gets an empty folder name in place of the scores folder.
    core.session = std::make_unique<libretro::Session>(watched ? "" : core.scores_folder);
    // Read once the session exists, so that volume and mute reach its speaker before the run
    // starts.
    read_options();
    if (watched)
        core.session->watch(std::move(*watched));
    else
        core.session->begin(start_seconds());
    core.ended = false;
    core.told_no_state = false;
    return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

RETRO_API void retro_unload_game() {
    core.session.reset();
    // A pause or quit question does not carry over to the next game.
    core.hold = {};
}

RETRO_API void retro_reset() {
    // A demo being watched is not restarted by a reset.
    if (!core.session || core.session->watching()) return;
    core.session->end();
    // Listed after the old run is ended and before the next begins, so the table is read between
    // the two.
    list_best_ten();
    core.session->begin(start_seconds());
    core.ended = false;
    core.told_no_state = false;
}

RETRO_API void retro_run() {
    bool updated = false;
    if (environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) read_options();
    input_poll();
    read_pad();
    // Decided after the controller is read, so a press that starts or ends a hold counts in this
    // same frame. The game also stands still while the best ten is shown.
    const bool stepped = !core.ended && !core.hold.holding() && !core.show_table;
    if (stepped && !core.session->step()) run_ended();
    present();
    // ended is looked at again because run_ended() may just have set it; that frame gets silence.
    sound(stepped && !core.ended);
    tell_messages();
}

RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }

RETRO_API size_t retro_serialize_size() { return libretro::kStateSize; }

RETRO_API bool retro_serialize(void* data, size_t size) {
    if (!core.session || size < libretro::kStateSize) return false;
    std::string why;
    const std::string bytes = core.session->save(why);
    // An empty result means the run cannot be saved now, and `why` holds the reason.
    if (bytes.empty()) {
        // exchange sets the flag and returns its old value, so only the first refusal is told.
        if (!std::exchange(core.told_no_state, true)) say("No save state: " + why);
        return false;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    return true;
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
    if (!core.session) return false;
    std::string why;
    if (core.session->load({static_cast<const char*>(data), size}, why)) {
        // A loaded state brings an ended run back to life, so the next frame steps it again.
        core.ended = false;
        core.told_no_state = false;
        return true;
    }
    say("The save state is not loaded: " + why);
    return false;
}

RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
