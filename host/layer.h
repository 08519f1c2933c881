// Included by every header of host/: the adapters for hosts that call the
// game rather than let it run, seen by programs and tests.
#pragma once

#if !defined(TARVUNE_LAYER_HOST) && !defined(TARVUNE_LAYER_PROGRAM) && !defined(TARVUNE_LAYER_TEST)
#error "host/ runs the game for a program: the game, the device and backends never see it"
#endif
