#!/bin/bash
# shellcheck disable=SC2154 # control.txt sets directory and sdl_controllerconfig
# Tarvune I for PortMaster: finds PortMaster's controls where the firmware
# keeps them, then plays the game in full screen from its own folder, with
# the firmware's SDL2 and controller mapping and the player's files kept in
# that folder.

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
if [ -d /opt/system/Tools/PortMaster/ ]; then
    controlfolder=/opt/system/Tools/PortMaster
elif [ -d /opt/tools/PortMaster/ ]; then
    controlfolder=/opt/tools/PortMaster
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
    controlfolder=$XDG_DATA_HOME/PortMaster
else
    controlfolder=/roms/ports/PortMaster
fi
# shellcheck source=/dev/null
source "$controlfolder/control.txt"
# shellcheck source=/dev/null
[ -f "$controlfolder/mod_$CFW_NAME.txt" ] && source "$controlfolder/mod_$CFW_NAME.txt"
get_controls

GAMEDIR="/$directory/ports/tarvune"
cd "$GAMEDIR" || exit 1
: >"$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

# The best ten, the demos and the settings stay with the port.
export XDG_DATA_HOME="$GAMEDIR/data" XDG_CONFIG_HOME="$GAMEDIR/conf"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"

if type pm_platform_helper >/dev/null 2>&1; then pm_platform_helper "$GAMEDIR/tarvune"; fi
./tarvune --fullscreen
status=$?
if type pm_finish >/dev/null 2>&1; then pm_finish; fi
exit $status
