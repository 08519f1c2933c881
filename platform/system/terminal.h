// The text terminal, for the key wait after a fatal message.
#pragma once

#include "platform/backend_layer.h"

namespace sdl {

// One key from standard input, no echo, no Enter needed; the terminal's mode
// is restored afterwards. Returns -1 at once when standard input is not a
// terminal or is at end of file.
int terminal_key();

}  // namespace sdl
