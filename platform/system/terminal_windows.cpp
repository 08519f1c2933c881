#include "platform/system/terminal.h"

namespace sdl {

// The game is a program of the Windows desktop: the console it writes to,
// if any, is the shell's, which did not wait for it and reads the keys
// itself. There is no key of its own to wait for.
int terminal_key() { return -1; }

}  // namespace sdl
