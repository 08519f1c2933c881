/*
 * Hands tests the always-present NUL device as their non-regular file.
 */
#include "tests/harness.h"

// NUL needs no creating, so the argument is ignored.
std::string not_a_regular_file(const std::string&) { return "NUL"; }

std::string a_device() { return "NUL"; }
