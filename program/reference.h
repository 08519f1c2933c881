// What players read of the program, written once: the keys, the environment
// and the exit statuses (the options are options.h's table). --help, the
// manual page, the page's help and the README's tables are made from these.
#pragma once

#include "program/layer.h"

#include <span>

namespace program {

// Where a key is taken: by the game (in the window and on the page alike),
// or by the window or the page themselves, the game never seeing it; or a
// game controller's button.
enum class Scope { game, window, page, controller };

struct Key {
    const char* keys;  // as printed on the keyboard: "Alt+Enter", "F12, PrintScreen"
    const char* does;  // what it does, in a few words, lower case
    Scope scope;
    const char* more = nullptr;  // whole sentences more, for the manual page and the README
};

// An environment variable, or an exit status.
struct Item {
    const char* name;
    const char* does;
    const char* more = nullptr;
};

// Every key, in the order players read of them.
std::span<const Key> keys();

// What the key tables leave out, a paragraph each: for --help and the manual page.
std::span<const char* const> key_notes();

// The environment variables the program reads.
std::span<const Item> environment();

// The exit statuses, from 0 up.
std::span<const Item> exit_statuses();

}  // namespace program
