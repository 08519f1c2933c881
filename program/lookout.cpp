/*
 * Stands between the game and its screen, reporting changes in the game's globals and passing the
 * calls on. Each wait compares the pace and the standing with the last ones seen, so a callback
 * hears of a change and not of every wait; tones become captions as they begin. The functions at
 * the end compose what a replay's viewer is told.
 */
#include "program/lookout.h"

#include "game/state.h"
#include "platform/preferences/preferences.h"

namespace program {

namespace {

const char kPressSpace[] = "Press Space bar !";
const char kPlayAgain[] = "Play again(Y/N)?";

// The end-of-life message stands in its row above the frame, centred: the
// game's white there, between the status line and the lives row.
bool press_space_shown() {
    const std::uint8_t* pixels = device::pixels();
    for (int y = MINY - 10; y < MINY - 2; ++y)
        for (int x = MAXX / 2 - 48; x < MAXX / 2 + 92; ++x)
            if (pixels[y * device::kWidth + x] == colormsj) return true;
    return false;
}

// The speaker's tones by their frequency: the bound tones of + and -, the
// refill's three tones and the bounce click.
const char* caption_of(unsigned hz, bool bounces) {
    switch (hz) {
    case 100:
    case 3000:
        return "[speed limit]";
    case 1900:
        return "[lives refilled]";
    case 200:
        return bounces ? "[bounce]" : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

void Lookout::tone(unsigned hz) {
    const char* caption = at_caption ? caption_of(hz, bounce_captions) : nullptr;
    if (caption) at_caption(caption);
    screen_.tone(hz);
}

bool Lookout::open(std::string& why) {
    pace_ = stoptime;
    playing_ = false;
    // With no standing held, the first look after this reports one whatever its values.
    standing_.reset();
    return screen_.open(why);
}

void Lookout::look(bool key_wait) {
    if (stoptime != pace_) {
        pace_ = stoptime;
        if (at_pace) at_pace(pace_);
    }
    if (!at_standing) return;
    // Once true, this stays true until the next open(), even if ini is null again.
    playing_ = playing_ || ini != nullptr;
    // A frtlives of -1 is shown as 0 lives and, once playing, brings the "Play again" prompt
    // below.
    Standing now{playing_, points, frtpower, frtlives < 0 ? 0 : frtlives, {}};
    if (playing_ && frtlives < 0)
        now.prompt = kPlayAgain;
    else if (playing_ && key_wait && press_space_shown())
        now.prompt = kPressSpace;
    if (standing_ == now) return;
    standing_ = now;
    at_standing(now);
}

void Lookout::wait(unsigned ms, device::Input& input) {
    look(false);
    screen_.wait(ms, input);
}

bool Lookout::wait_input(device::Input& input) {
    // Looked at before the wait, so that the prompt is told while it can still be answered.
    look(true);
    return screen_.wait_input(input);
}

std::string replay_caption(const std::string& what, int speed, bool held, int assist) {
    std::string caption = "replay of " + what;
    // At speed 4, held and with an assist of 10, "best 3" gives "replay of best 3 x4, paused
    // (Space goes on)".
    if (speed > 1) caption += " x" + std::to_string(speed);
    if (assist != 10) caption += std::string(", assisted x") + prefs::assist_name(assist);
    if (held) caption += ", paused (Space goes on)";
    return caption;
}

void tell_replay(demo::Player& player, const std::string& what, const Viewer& viewer) {
    player.slow_down(viewer.assist);
    viewer.caption(replay_caption(what, 1, false, viewer.assist));
    viewer.tell("replay: + faster, - slower, Space pauses, ESC ends");
    // The callback outlives this call, so it copies what and viewer; the player holds the callback
    // itself and can be taken by reference.
    player.at_speed = [&player, what, viewer] {
        viewer.caption(replay_caption(what, player.speed(), player.held(), viewer.assist));
        viewer.tell(player.held() ? "replay paused" : "replay x" + std::to_string(player.speed()));
    };
}

}  // namespace program
