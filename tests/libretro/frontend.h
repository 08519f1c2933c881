// A libretro frontend of the tests' own: the core opened at run time, the
// RetroPad pressed by script, every frame and every sample hashed.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/libretro/library.h"

namespace retro_test {

// A keyboard key pressed down at a frame, as the keyboard callback has it.
struct Key {
    unsigned keycode;
    std::uint32_t character;
};

class Frontend;
// The RetroPad's script of a short run: the title left, a life steered
// round, faster, its end and the next life begun.
void script_a_life(Frontend& frontend);
constexpr std::uint64_t kLifeFrames = 1500;

class Frontend {
public:
    // The core at `core`, with the frontend's system and save folders.
    Frontend(const std::string& core, std::string system_dir, std::string save_dir);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    bool opened() const { return opened_; }
    const std::string& error() const { return library_.error(); }

    // Starts the core with no content, or with the file at `content`.
    bool load(const char* content = nullptr);
    void unload();
    // Runs `frames` frames, each with the buttons the script holds at it.
    void run(std::uint64_t frames);

    // RetroPad buttons (RETRO_DEVICE_ID_JOYPAD_*) held at a frame, and keys
    // pressed at a frame, counted from the load.
    std::multimap<std::uint64_t, unsigned> buttons;
    std::multimap<std::uint64_t, Key> keys;
    // An option's value, as the frontend's menu would set it.
    std::map<std::string, std::string> options;

    // Every frame's picture hashed (a duplicate frame as the one before),
    // the frames the core sent anew, and the sound so far.
    std::vector<std::uint64_t> pictures;
    std::size_t fresh_frames = 0;
    std::uint64_t sound = 0;
    std::size_t samples = 0;
    std::size_t loud_samples = 0;  // of them, those not silent
    std::vector<std::string> messages;
    // Called with each frame the core sends anew, once it is the picture.
    std::function<void()> on_fresh;
    bool shut_down = false;
    std::size_t input_descriptors = 0;
    // The last picture as the device's colour indices; -1 where a pixel is
    // of no palette colour.
    std::vector<int> indices() const;
    const std::vector<std::uint32_t>& picture() const { return picture_; }
    std::uint64_t frame() const { return frame_; }

    std::optional<std::vector<std::uint8_t>> save();
    // Loads `state`, saved at frame `frame`: the script goes on from there.
    bool restore(const std::vector<std::uint8_t>& state, std::uint64_t frame);
    std::size_t state_size() { return serialize_size_(); }

private:
    static bool environment(unsigned command, void* data);
    static void video(const void* data, unsigned width, unsigned height, size_t pitch);
    static std::size_t audio(const std::int16_t* data, std::size_t frames);
    static void poll() {}
    static std::int16_t input(unsigned port, unsigned device, unsigned index, unsigned id);

    Library library_;
    bool opened_ = false, loaded_ = false;
    std::string system_dir_, save_dir_;
    std::vector<std::uint32_t> picture_;
    std::uint64_t picture_hash_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<retro_variable> variables_;
    retro_keyboard_event_t keyboard_ = nullptr;

    void (*init_)() = nullptr;
    void (*deinit_)() = nullptr;
    void (*set_environment_)(retro_environment_t) = nullptr;
    void (*set_video_)(retro_video_refresh_t) = nullptr;
    void (*set_audio_batch_)(retro_audio_sample_batch_t) = nullptr;
    void (*set_input_poll_)(retro_input_poll_t) = nullptr;
    void (*set_input_state_)(retro_input_state_t) = nullptr;
    bool (*load_game_)(const retro_game_info*) = nullptr;
    void (*unload_game_)() = nullptr;
    void (*run_)() = nullptr;
    std::size_t (*serialize_size_)() = nullptr;
    bool (*serialize_)(void*, std::size_t) = nullptr;
    bool (*unserialize_)(const void*, std::size_t) = nullptr;
};

}  // namespace retro_test
