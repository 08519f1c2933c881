/*
 * Stands in for a libretro frontend: it loads a core, feeds it key and button presses by frame
 * number and reduces its pictures and sound to hashes that two runs can be compared by. The
 * constructor finds the core's functions and hands it the callbacks, load() starts a run, and
 * run() steps it while the core calls back for input, video and audio. The callbacks are plain
 * functions that find their object through one global pointer, so only one Frontend can be open at
 * a time. The frame counter ties the scripts to the run.
 */
#include "tests/libretro/frontend.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace retro_test {

namespace {

// Set before the core is given its first callback and cleared after deinit_(), so it holds
// whenever the core may call.
Frontend* g_frontend = nullptr;  // the callbacks have no other way to it

constexpr unsigned kWidth = 640, kHeight = 480;
// A colour's place here is the number indices() gives for it.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Depends on order as well as on values, since the hash so far is shifted into each step. A zero
// value changes the hash too, so silence and black count.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9u;
}

// The type to cast to comes from the member passed in, so that member's declaration must match the
// core's function; nothing checks it at run time.
template <typename F>
bool find(const Library& library, F& f, const char* name) {
    f = reinterpret_cast<F>(library.symbol(name));
    return f != nullptr;
}

}  // namespace

Frontend::Frontend(const std::string& core, std::string system_dir, std::string save_dir)
    : library_(core),
      system_dir_(std::move(system_dir)),
      save_dir_(std::move(save_dir)),
      picture_(kWidth * kHeight, 0) {
    if (!library_.open()) return;
    // Stops at the first function missing; the object then stays unopened and the destructor never
    // calls into the core.
    opened_ = find(library_, init_, "retro_init") && find(library_, deinit_, "retro_deinit") &&
              find(library_, set_environment_, "retro_set_environment") &&
              find(library_, set_video_, "retro_set_video_refresh") &&
              find(library_, set_audio_batch_, "retro_set_audio_sample_batch") &&
              find(library_, set_input_poll_, "retro_set_input_poll") &&
              find(library_, set_input_state_, "retro_set_input_state") &&
              find(library_, load_game_, "retro_load_game") && find(library_, unload_game_, "retro_unload_game") &&
              find(library_, run_, "retro_run") && find(library_, serialize_size_, "retro_serialize_size") &&
              find(library_, serialize_, "retro_serialize") && find(library_, unserialize_, "retro_unserialize");
    if (!opened_) return;
    // Must come before set_environment_(), as the core may call environment() from inside it.
    // libretro wants the environment callback set before retro_init.
    g_frontend = this;
    set_environment_(environment);
    init_();
    set_video_(video);
    set_audio_batch_(audio);
    set_input_poll_(poll);
    set_input_state_(input);
}

// Unload comes before deinit, and the pointer goes last because either call may still reach a
// callback.
Frontend::~Frontend() {
    if (!opened_) return;
    unload();
    deinit_();
    g_frontend = nullptr;
}

// Starts the counts and the frame number afresh, so the same scripts play again from frame 0.
// Scripts, options and messages are kept from one load to the next. Without content the core gets
// a null game; with it, only the path, no data.
bool Frontend::load(const char* content) {
    unload();
    frame_ = 0;
    pictures.clear();
    fresh_frames = 0;
    sound = 0;
    samples = 0;
    loud_samples = 0;
    shut_down = false;
    retro_game_info info{content, nullptr, 0, nullptr};
    loaded_ = load_game_(content ? &info : nullptr);
    return loaded_;
}

void Frontend::unload() {
    if (loaded_) unload_game_();
    loaded_ = false;
}

void Frontend::run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        // Typed keys go in before the core runs the frame, as presses with no release. Buttons are
        // asked for during run_(), so frame_ may move on only after it.
        for (auto [at, end] = keys.equal_range(frame_); at != end; ++at)
            if (keyboard_) keyboard_(true, at->second.keycode, at->second.character, 0);
        run_();
        // One hash for each frame run, even if the core sent no new picture: the last one is then
        // repeated.
        pictures.push_back(picture_hash_);
        ++frame_;
    }
}

// The palette's channels are 00, 55, AA or FF: two bits each find a colour.
std::vector<int> Frontend::indices() const {
    int by_bits[64];
    std::fill(std::begin(by_bits), std::end(by_bits), -1);
    // Takes the top two bits of each channel: 0xAA5500 gives 10, 01, 00, which is 36, and
    // by_bits[36] is 6.
    const auto bits = [](std::uint32_t c) { return (c >> 18 & 48) | (c >> 12 & 12) | (c >> 6 & 3); };
    for (int c = 0; c < 16; ++c) by_bits[bits(kPalette[c])] = c;
    std::vector<int> out(picture_.size());
    for (std::size_t i = 0; i < picture_.size(); ++i) {
        const int c = by_bits[bits(picture_[i])];
        // Other colours can share those bits, 0xAA5501 also giving 36, so the whole pixel is
        // compared and a colour outside the palette becomes -1.
        out[i] = c >= 0 && kPalette[c] == picture_[i] ? c : -1;
    }
    return out;
}

// Frames count from load(), and each press lasts the one frame. Earlier buttons are dropped, typed
// keys are not.
void script_a_life(Frontend& f) {
    const struct {
        std::uint64_t frame;
        unsigned id;
    } presses[] = {
        {200, RETRO_DEVICE_ID_JOYPAD_B},      {260, RETRO_DEVICE_ID_JOYPAD_B},    {300, RETRO_DEVICE_ID_JOYPAD_UP},
        {360, RETRO_DEVICE_ID_JOYPAD_LEFT},   {420, RETRO_DEVICE_ID_JOYPAD_DOWN}, {480, RETRO_DEVICE_ID_JOYPAD_R},
        {540, RETRO_DEVICE_ID_JOYPAD_RIGHT},  {600, RETRO_DEVICE_ID_JOYPAD_UP},   {700, RETRO_DEVICE_ID_JOYPAD_LEFT},
        {800, RETRO_DEVICE_ID_JOYPAD_B},      {900, RETRO_DEVICE_ID_JOYPAD_B},    {1000, RETRO_DEVICE_ID_JOYPAD_DOWN},
        {1100, RETRO_DEVICE_ID_JOYPAD_RIGHT}, {1200, RETRO_DEVICE_ID_JOYPAD_B},   {1300, RETRO_DEVICE_ID_JOYPAD_UP},
    };
    f.buttons.clear();
    for (const auto& p : presses) f.buttons.emplace(p.frame, p.id);
}

std::optional<std::vector<std::uint8_t>> Frontend::save() {
    std::vector<std::uint8_t> state(serialize_size_());
    if (!serialize_(state.data(), state.size())) return std::nullopt;
    return state;
}

// The frame must be the one the state was saved at, or the scripts slip: after run(700) the press
// at 700 is still to come, so restoring with 700 gives it next. It is set even if the core refuses
// the state.
bool Frontend::restore(const std::vector<std::uint8_t>& state, std::uint64_t frame) {
    frame_ = frame;
    return unserialize_(state.data(), state.size());
}

bool Frontend::environment(unsigned command, void* data) {
    Frontend& f = *g_frontend;
    switch (command) {
    // Lets the core send a null picture for an unchanged frame, which video() passes over.
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        *static_cast<bool*>(data) = true;
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        // video() reads four bytes a pixel, so no other format is accepted.
        return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
        *static_cast<const char**>(data) = f.system_dir_.c_str();
        return true;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) = f.save_dir_.empty() ? nullptr : f.save_dir_.c_str();
        return true;
    case RETRO_ENVIRONMENT_SET_MESSAGE:
        // Copied into a string, as the core's text need not outlive the call.
        f.messages.emplace_back(static_cast<const retro_message*>(data)->msg);
        return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
        // The list ends at a null key. Only the pointers are copied; the texts stay the core's.
        for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v) f.variables_.push_back(*v);
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* v = static_cast<retro_variable*>(data);
        // Static because the core is handed a pointer into it; the text holds until the next
        // option is looked up.
        static std::string value;
        for (const retro_variable& known : f.variables_) {
            if (std::strcmp(known.key, v->key) != 0) continue;
            const auto chosen = f.options.find(v->key);
            if (chosen != f.options.end()) {
                value = chosen->second;
            } else {
                // An option reads "Table; hidden|shown": past the semicolon and space, the first
                // choice is the default, here "hidden".
                const std::string all = std::strchr(known.value, ';') + 2;
                value = all.substr(0, all.find('|'));
            }
            v->value = value.c_str();
            return true;
        }
        return false;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool*>(data) = false;
        return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
        f.input_descriptors = 0;
        for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d) ++f.input_descriptors;
        return true;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
        f.keyboard_ = static_cast<const retro_keyboard_callback*>(data)->callback;
        return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
        // Only noted for the test to look at; run() does not stop for it.
        f.shut_down = true;
        return true;
    default:
        return false;
    }
}

void Frontend::video(const void* data, unsigned width, unsigned height, size_t pitch) {
    Frontend& f = *g_frontend;
    // A null picture means the last one stands, so the picture and its hash are left as they were.
    if (!data || width != kWidth || height != kHeight) return;
    std::uint64_t h = 0;
    for (unsigned y = 0; y < height; ++y) {
        // The pitch is in bytes and may be wider than the picture, so rows are found by bytes and
        // any padding stays out of the hash.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(data) + y * pitch);
        std::memcpy(&f.picture_[y * kWidth], row, kWidth * sizeof(std::uint32_t));
        for (unsigned x = 0; x < kWidth; x += 2) h = mix(h, row[x] | std::uint64_t(row[x + 1]) << 32);
    }
    f.picture_hash_ = h;
    ++f.fresh_frames;
    // Called last, so that it can read the new picture through indices().
    if (f.on_fresh) f.on_fresh();
}

std::size_t Frontend::audio(const std::int16_t* data, std::size_t frames) {
    Frontend& f = *g_frontend;
    // A frame of sound is a left and a right sample, hence twice as many values as frames. The
    // hash carries on between calls, so how the core splits its sound makes no difference.
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        f.sound = mix(f.sound, std::uint16_t(data[i]));
        f.loud_samples += data[i] != 0;
    }
    f.samples += frames;
    return frames;
}

std::int16_t Frontend::input(unsigned port, unsigned device, unsigned, unsigned id) {
    Frontend& f = *g_frontend;
    if (port != 0 || device != RETRO_DEVICE_JOYPAD) return 0;
    // A button is down only in the very frame it is scripted for; several may share a frame.
    for (auto [at, end] = f.buttons.equal_range(f.frame_); at != end; ++at)
        if (at->second == id) return 1;
    return 0;
}

}  // namespace retro_test
