#!/usr/bin/env bash
# The backend's controller and pause tests again in a real window on a
# private X server: there a key wait sleeps on the display's connection
# itself, not in SDL's event wait, and must still wake to read the
# controllers and take the window's events; a delay, which sleeps there on
# a timer of its own, lasts its time; and the player's own map of keys and
# buttons (a controller's button mapped to ESC among them) holds there too.
#   window_pads_test.sh TARVUNE SDL_TESTS
set -euo pipefail
SDL_TESTS=$2
WORK=$(mktemp -d)
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
trap cleanup EXIT
e2e_need Xvfb
start_xvfb
TARVUNE_TEST_VIDEO=x11 SDL_AUDIODRIVER=dummy "$SDL_TESTS" \
    --gtest_filter='SdlBackendVirtualPad.*:SdlBackendRemapped.*:SdlBackend.PauseSwallowsTheKeyThatEndsIt:SdlBackend.KeysSayWhatTheyDidOverThePicture:SdlBackend.ADelayLastsItsTimeAndTakesTheKeysThatCame'
