/*
 * Wraps a real backend and builds a demo out of what passes through it. Inputs go through a Tap,
 * which notes each one before the device gets it; clock reads and checkpoints are noted by the
 * calls themselves. Each event lands both in demo_ and, as text, in put(), which holds the text
 * back until open() has begun the output. finish() closes the recording, so it comes last.
 */
#include "platform/demo/recorder.h"

#include <algorithm>

namespace demo {

Recorder::Recorder(device::Backend& screen, std::string program, Output* out, bool checkpoints)
    : Relay(screen), out_(out) {
    demo_.program = std::move(program);
    demo_.sparse = !checkpoints;
    unplaced_ = writer_.begin(demo_.program, demo_.version, demo_.sparse);
}

// The file goes in place once there is a game to record.
bool Recorder::open(std::string& why) {
    // The held-back text becomes the output's first contents; a second open finds it begun and
    // skips this.
    const bool opened = Relay::open(why);
    if (opened && out_ && !out_->begun() && failure_.empty()) {
        out_->begin(unplaced_, failure_);
        unplaced_.clear();
    }
    return opened;
}

void Recorder::put(const std::string& text) {
    // After the first failure nothing more is written, though demo_ still collects events.
    if (!out_ || !failure_.empty()) return;
    if (out_->begun())
        out_->append(text);
    else
        unplaced_ += text;
}

void Recorder::note(Kind kind, std::uint64_t value, std::uint8_t scan) {
    Event e{kind, scan, device::calls(), value, 0};
    // Only inputs carry a time; clock and checkpoint events keep ms at 0.
    if (kind == Kind::key || kind == Kind::text || kind == Kind::quit)
        e.ms = ms_now_ ? ms_now_()
                       : std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start_)
                                           .count());
    demo_.events.push_back(e);
    put(writer_.record(e));
}

void Recorder::Tap::key(unsigned char ascii, unsigned char scan) {
    recorder_.note(Kind::key, ascii, scan);
    device_.key(ascii, scan);
}

void Recorder::Tap::text(char32_t code_point) {
    recorder_.note(Kind::text, code_point);
    device_.text(code_point);
}

void Recorder::Tap::quit() {
    recorder_.note(Kind::quit, 0);
    device_.quit();
}

void Recorder::poll(device::Input& input) {
    Tap tap(*this, input);
    screen_.poll(tap);
}

void Recorder::wait(unsigned ms, device::Input& input) {
    // Hashed before the wait, so the checkpoint precedes inputs arriving during it.
    if (!demo_.sparse) note(Kind::checkpoint, checkpoint());
    Tap tap(*this, input);
    screen_.wait(ms, tap);
}

bool Recorder::wait_input(device::Input& input) {
    Tap tap(*this, input);
    return screen_.wait_input(tap);
}

// A clock outside what a demo can hold (before 1970, say) reads as its
// nearest bound, in the game as in the demo.
std::int64_t Recorder::seconds() {
    const std::int64_t now = std::clamp<std::int64_t>(screen_.seconds(), 0, std::int64_t(kMaxNumber));
    note(Kind::clock, std::uint64_t(now));
    return now;
}

Demo Recorder::finish(int status) {
    demo_.end_call = device::calls();
    demo_.status = status;
    // Hashes the pixels afresh, not through Relay's running hash.
    demo_.final_hash = frame_hash(device::pixels());
    if (out_ && out_->begun()) out_->finish(writer_.end(demo_.end_call, status, demo_.final_hash), failure_);
    return demo_;
}

Demo Recorder::cut(std::uint64_t call, std::uint64_t hash) const {
    Demo demo;
    demo.program = demo_.program;
    demo.sparse = demo_.sparse;
    for (const Event& e : demo_.events)
        if (e.call < call) demo.events.push_back(e);
    demo.end_call = call;
    demo.final_hash = hash;
    return demo;
}

}  // namespace demo
