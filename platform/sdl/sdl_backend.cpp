#include "sdl_backend.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "terminal.h"

namespace sdl {

bool Backend::open(std::string& why) {
    why = "no display backend available yet";
    return false;
}

void Backend::close() {}
void Backend::frame(const std::uint8_t*) {}
void Backend::frame_paced(const std::uint8_t*) {}
void Backend::poll(device::Input&) {}

void Backend::wait(unsigned ms, device::Input&) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Backend::wait_input(device::Input&) { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

std::int64_t Backend::seconds() { return std::int64_t(std::time(nullptr)); }

void Backend::tone(unsigned) {}

void Backend::text(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

int Backend::console_key() { return device::terminal_key(); }

}  // namespace sdl
