/*
 * Makes a FIFO, or names the null device, for tests.
 */
#include <sys/stat.h>

#include "tests/harness.h"

std::string not_a_regular_file(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path;
}

std::string a_device() { return "/dev/null"; }
