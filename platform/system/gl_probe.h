// Which OpenGL renderer the display offers, asked of a child process so that
// a software rasteriser, if that is what answers, never loads into the game.
#pragma once

#include "platform/backend_layer.h"

#include <string>

namespace sdl {

// Whether the machine has a GPU device the current user may open (a DRM
// node, or NVIDIA's own); without one, GL can only run in software.
bool has_gpu_device();

// The GL_RENDERER string on the current video driver, asked of a child
// process while this one goes on.
class RendererProbe {
public:
    RendererProbe() = default;
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;
    ~RendererProbe() { answer(); }

    // Forks the child; call before video starts in this process.
    void start();
    // The child's answer, waited for (a few seconds at most); empty without
    // GL, or when no child was started.
    std::string answer();

private:
    // Unused where no child is ever asked (Windows, handhelds).
    [[maybe_unused]] int child_ = -1;
    [[maybe_unused]] int fd_ = -1;
};

// Mesa's software rasterisers (llvmpipe, softpipe, swrast): what an X server
// without a GPU (Xvfb, remote desktops) gives.
bool is_software_renderer(const std::string& name);

}  // namespace sdl
