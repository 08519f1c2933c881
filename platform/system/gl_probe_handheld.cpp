#include "platform/system/gl_probe.h"

namespace sdl {

// A firmware's GL is its GPU's or none, never Mesa's software one, and a
// child opening the screen would take it from the game while KMS/DRM starts.
bool has_gpu_device() { return true; }

void RendererProbe::start() {}

std::string RendererProbe::answer() { return "the firmware's"; }

bool is_software_renderer(const std::string&) { return false; }

}  // namespace sdl
