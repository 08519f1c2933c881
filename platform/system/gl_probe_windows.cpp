#include "platform/system/gl_probe.h"

namespace sdl {

// Windows presents through Direct3D, on the display adapter's driver or
// Microsoft's own fallback: there is no software GL to steer clear of.
bool has_gpu_device() { return true; }

void RendererProbe::start() {}

std::string RendererProbe::answer() { return "Direct3D"; }

bool is_software_renderer(const std::string&) { return false; }

}  // namespace sdl
