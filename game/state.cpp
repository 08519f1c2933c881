/*
 * The one object behind the references that the header gives.
 */
#include "game/state.h"

GameState game_state;
