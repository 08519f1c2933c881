// The web backend: the page's canvas, keys and WebAudio, reached from
// WebAssembly; every wait yields to the browser (ASYNCIFY).
#pragma once

#include "platform/backend_layer.h"

#include <string>

#include "platform/backend.h"

namespace web {

class Backend final : public device::Backend {
public:
    bool open(std::string& why) override;
    void close() override;
    void frame(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void frame_paced(const std::uint8_t* pixels, std::span<const device::Rect> changed) override;
    void poll(device::Input& input) override;
    void wait(unsigned ms, device::Input& input) override;
    bool wait_input(device::Input& input) override;
    std::int64_t seconds() override;
    void tone(unsigned hz) override;
    void text(std::string_view utf8) override;
    int console_key() override;

private:
    double late_ms_ = 0;  // how late the last delay woke, made good by the next one
};

// Tells the page that the run has ended with `status`.
void ended(int status);
// Writes the demo the page was given to replay (a test's) to `path` in the
// page's file system; false when it was given none.
bool demo_given(const char* path);
// Tells the page where a replay left its demo: empty when it followed it to the end.
void replayed(const std::string& verdict);

}  // namespace web
