// Hooks for tests and the headless backend: what no player's program uses.
#pragma once

#if !defined(TARVUNE_LAYER_DEVICE) && !defined(TARVUNE_LAYER_BACKEND) && !defined(TARVUNE_LAYER_TEST)
#error "platform/testing.h is for tests and the headless backend"
#endif

#include <cstddef>

namespace device {

// Heap failure on demand: the next `successes` allocations succeed, the
// ones after fail. A negative count never fails.
void fail_allocations_after(int successes);
// Blocks handed out by rt::malloc and not yet freed.
std::size_t live_allocations();

}  // namespace device
