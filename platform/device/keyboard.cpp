// Keys as classic getch codes: an extended key reads as 0, then its scan code.
#include "platform/device/device.h"
#include "platform/runtime.h"

using device::State;

namespace {

// Waits until input may have come; a backend whose input has run out ends
// the run as a quit request does.
void wait_for_input(State& d) {
    if (!d.backend->wait_input(d)) d.quit();
    device::check_quit(d);
}

bool key_waiting(const State& d) { return d.pending_scan >= 0 || !d.keys.empty(); }

int take_key(State& d) {
    if (d.pending_scan >= 0) {
        int scan = d.pending_scan;
        d.pending_scan = -1;
        return scan;
    }
    device::Keystroke k = d.keys.front();
    d.keys.pop_front();
    if (k.ascii == 0) d.pending_scan = k.scan;
    return k.ascii;
}

}  // namespace

int kbhit() {
    State& d = device::use();
    if (key_waiting(d)) return 1;
    device::yield(d);
    d.backend->poll(d);
    // Polled again with no other device call in between: the game is only
    // waiting, so let the backend sleep until input may have come.
    if (d.keys.empty() && d.ops == d.ops_after_empty_poll + 1)
        wait_for_input(d);
    else
        device::check_quit(d);
    d.ops_after_empty_poll = d.ops;
    return key_waiting(d);
}

int getch() {
    State& d = device::use();
    if (!d.open && d.pending_scan < 0 && d.keys.empty()) return d.backend->console_key();
    if (key_waiting(d)) return take_key(d);
    device::yield(d);
    d.backend->poll(d);
    while (d.keys.empty()) wait_for_input(d);
    return take_key(d);
}
