// The headless backend: a virtual clock, keys scripted at virtual times,
// recorded tones and text, and the frame it was last shown. What the tests
// run on.
#pragma once

#include "platform/backend_layer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace headless {

struct Tone {
    std::uint64_t start_ms;
    std::uint64_t end_ms;  // equal to start_ms while the tone still sounds
    unsigned hz;
};

class Backend final : public device::Backend {
public:
    // Scripting, before or during a run.
    void key_at(std::uint64_t ms, unsigned char ascii, unsigned char scan = 0);
    void type_at(std::uint64_t ms, std::u32string_view chars);  // typed characters, as a window hands them over
    void release_at(std::uint64_t ms, unsigned char ascii, unsigned char scan);  // a key let go
    void quit_at(std::uint64_t ms);                                              // the window is closed
    void set_start_seconds(std::int64_t seconds) { start_seconds_ = seconds; }
    // The clock's seconds stay at the start value however virtual time runs.
    void freeze_seconds() { seconds_frozen_ = true; }
    void set_no_display(std::string why) { no_display_ = std::move(why); }
    // Called whenever a frame is shown, with that frame on the screen.
    void on_frame(std::function<void(bool paced)> hook) { on_frame_ = std::move(hook); }
    // Called whenever the game starts to wait for input, before any scripted
    // input is looked at: the place to script what a player types there.
    void on_wait_input(std::function<void()> hook) { on_wait_input_ = std::move(hook); }

    // Observations.
    std::uint64_t now() const { return now_ms_; }
    const std::vector<Tone>& tones() const { return tones_; }
    const std::string& output() const { return output_; }
    bool is_open() const { return open_; }
    int frames() const { return frames_; }
    // What the last frame handed over said had changed.
    const std::vector<device::Rect>& changed() const { return changed_; }
    int paced_frames() const { return paced_frames_; }
    std::size_t keys_left() const { return script_.size() - next_; }
    // Whether the game waited for a key that no script will ever give.
    bool starved() const { return starved_; }
    // The frame last shown (kWidth*kHeight colour indices, row by row);
    // black before the first.
    const std::vector<std::uint8_t>& shown() const { return shown_; }
    std::uint8_t pixel(int x, int y) const { return shown_[std::size_t(y) * device::kWidth + std::size_t(x)]; }
    // The frame last shown as a PNG in the classic palette.
    bool write_png(const std::string& path) const;

    // device::Backend
    bool open(std::string& why) override;
    void close() override;
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override;
    void text(std::string_view utf8) override;
    int console_key() override;

private:
    struct Scripted {
        std::uint64_t at;
        unsigned char ascii, scan;
        char32_t typed;  // a typed character, when not 0
        bool quit;
        bool released = false;
    };
    void add(Scripted s);
    void deliver(device::Input& input);
    void show(const std::uint8_t* pixels, std::span<const device::Rect> changed);

    std::vector<Scripted> script_;
    std::size_t next_ = 0;
    std::uint64_t now_ms_ = 0;
    std::int64_t start_seconds_ = 1000000;
    bool seconds_frozen_ = false;
    std::string no_display_;
    std::vector<Tone> tones_;
    unsigned current_hz_ = 0;
    std::string output_;
    bool open_ = false;
    bool starved_ = false;
    int frames_ = 0, paced_frames_ = 0;
    std::function<void(bool)> on_frame_;
    std::vector<device::Rect> changed_;
    std::vector<std::uint8_t> shown_ = std::vector<std::uint8_t>(device::kWidth * device::kHeight, 0);
    std::function<void()> on_wait_input_;
};

}  // namespace headless
