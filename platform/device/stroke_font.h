// The stroked gothic font (font 4).
#pragma once

namespace device {

struct StrokeFont {
    bool loaded = false;
};

}  // namespace device
