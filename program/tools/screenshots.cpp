// Screenshots for software centres, drawn by the game itself: a demo replayed
// on the headless screen, the screen at each given moment written at twice
// its size. A moment is MS, the last frame shown by MS milliseconds into the
// game, or keyN, the screen as the game is handed its Nth key or character.
//   tarvune_screenshots DEMO DIR NAME@MOMENT...   writes DIR/NAME.png for each
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/backend.h"
#include "platform/demo/file.h"
#include "platform/demo/player.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/pass_through.h"
#include "platform/png/png.h"

namespace {

constexpr int kZoom = 2;

struct Shot {
    std::string file;
    bool at_key;  // at the `when`th wait for a key, else the last frame shown by `when` ms
    std::uint64_t when;
    bool taken = false;
};

// The replay, passed through, telling each key or typed character it hands
// the game first.
class Keys final : public device::PassThrough {
public:
    Keys(device::Backend& replay, std::function<void()> before) : PassThrough(replay), before_(std::move(before)) {}
    void poll(device::Input& input) override {
        Told told(*this, input);
        screen_.poll(told);
    }
    void wait(unsigned ms, device::Input& input) override {
        Told told(*this, input);
        screen_.wait(ms, told);
    }
    bool wait_input(device::Input& input) override {
        Told told(*this, input);
        return screen_.wait_input(told);
    }

private:
    class Told final : public device::Input {
    public:
        Told(Keys& keys, device::Input& game) : keys_(keys), game_(game) {}
        void key(unsigned char ascii, unsigned char scan) override {
            keys_.before_();
            game_.key(ascii, scan);
        }
        void text(char32_t code_point) override {
            keys_.before_();
            game_.text(code_point);
        }
        void quit() override { game_.quit(); }

    private:
        Keys& keys_;
        device::Input& game_;
    };

    std::function<void()> before_;
};

bool write_zoomed(const std::string& file, const std::vector<std::uint8_t>& frame) {
    constexpr int w = device::kWidth * kZoom, h = device::kHeight * kZoom;
    std::vector<std::uint8_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = frame[(y / kZoom) * device::kWidth + x / kZoom];
    return png::write_indexed_png(file, w, h, px.data(), w);
}

// NAME@MOMENT as the shot of DIR/NAME.png; false when it is not.
bool parse(const std::string& dir, const std::string& arg, Shot& shot) {
    const auto at = arg.find('@');
    if (at == std::string::npos || at == 0) return false;
    shot.file = dir + "/" + arg.substr(0, at) + ".png";
    shot.at_key = arg.compare(at + 1, 3, "key") == 0;
    const char* start = arg.data() + at + 1 + (shot.at_key ? 3 : 0);
    const char* end = arg.data() + arg.size();
    const auto [stop, error] = std::from_chars(start, end, shot.when);
    return error == std::errc() && stop == end && start < end;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fputs("usage: tarvune_screenshots DEMO DIR NAME@MS|NAME@keyN...\n", stderr);
        return 2;
    }
    std::vector<Shot> shots(argc - 3);
    for (int i = 3; i < argc; ++i)
        if (!parse(argv[2], argv[i], shots[i - 3])) {
            std::fprintf(stderr, "tarvune_screenshots: %s is not NAME@MS or NAME@keyN\n", argv[i]);
            return 2;
        }
    std::string error;
    const auto demo = demo::load(argv[1], error);
    if (!demo) {
        std::fprintf(stderr, "tarvune_screenshots: %s\n", error.c_str());
        return 2;
    }
    headless::Backend screen;
    demo::Player player(*demo, screen, demo::Player::Pace::flat_out);
    std::vector<std::uint8_t> previous = screen.shown();
    bool written = true;
    auto take = [&](Shot& shot, const std::vector<std::uint8_t>& frame) {
        written = write_zoomed(shot.file, frame) && written;
        shot.taken = true;
    };
    screen.on_frame([&](bool) {
        for (Shot& shot : shots)
            if (!shot.taken && !shot.at_key && screen.now() > shot.when) take(shot, previous);
        previous = screen.shown();
    });
    std::uint64_t keys = 0;
    Keys moments(player, [&] {
        ++keys;
        for (Shot& shot : shots)
            if (!shot.taken && shot.at_key && shot.when == keys) take(shot, screen.shown());
    });
    device::run(moments, tarvune::main);
    for (const Shot& shot : shots)
        if (!shot.taken) {
            std::fprintf(stderr, "tarvune_screenshots: the demo ends before %s\n", shot.file.c_str());
            return 1;
        }
    if (!written) std::fputs("tarvune_screenshots: cannot write the screenshots\n", stderr);
    return written ? 0 : 1;
}
