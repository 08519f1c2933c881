// The text terminal, for the key wait after a fatal message.
#pragma once

#if !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "a backend's headers are for programs and tests: the game and the device never see one"
#endif

namespace sdl {

// One key from standard input, no echo, no Enter needed; the terminal's mode
// is restored afterwards. Returns -1 at once when standard input is not a
// terminal or is at end of file.
int terminal_key();

}  // namespace sdl
