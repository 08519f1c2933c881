/*
 * Holds the words players read about keys, environment variables and exit statuses as constant
 * tables, and lends each table out as a read-only span. Nothing is computed or checked here: the
 * rows are plain text, so a change in how the program behaves has to be carried into them by hand.
 * Row order is the order a reader gets by walking a span, and a row's optional longer text is a
 * null pointer where it has none.
 */
#include "program/reference.h"

namespace program {

namespace {

// Rows of one scope stand together, in the order game, window, controller, page, so picking out a
// scope keeps its rows in sequence. That is not the order of the Scope enum, whose values
// therefore say nothing about positions here. Alt+Enter, Pause and Ctrl+M have a window row and a
// page row each, with Pause worded differently, and several controller rows name the key they
// stand for (X is Ctrl+M); changing one of these keys means changing each row that mentions it.
const Key kKeys[] = {
    {"any key", "leave the title, start a life", Scope::game},
    {"arrows", "steer the figure", Scope::game,
     "It keeps going until you turn it. The keypad's arrows steer too while NumLock is off."},
    {"+ / -", "faster / slower play", Scope::game,
     "From the main keyboard, whatever key types them in your layout, or from the keypad. The pace is said for a "
     "moment (\"pace 59 ms\", the wait at each step of the game) and kept in the title bar."},
    {"Space", "next life, after a life has ended", Scope::game},
    {"Y / N", "play again, or quit, at the end of a game", Scope::game},
    {"ESC", "quit, during a life", Scope::game,
     "At the title any key starts; after a life and at the Y / N question ESC is ignored."},
    {"Alt+Enter", "full screen, and back to the window", Scope::window},
    {"Ctrl+F", "a whole scale (square pixels), or filled to the screen", Scope::window,
     "Filled, the picture takes the screen's height (or width) at 4:3 with sharp edges; a whole scale makes every "
     "game pixel a square block. Until you choose, full screen shows a whole scale where it is 2 or more and fills "
     "most of the screen, and the fill elsewhere."},
    {"Pause", "pause; Pause again or any other key goes on", Scope::window,
     "Nothing moves and no time passes for the game until then, and the game never sees that key. Losing the "
     "focus pauses too; coming back does not end the pause."},
    {"F12, PrintScreen", "save a screenshot", Scope::window,
     "The game's picture goes to tarvune-YYYYMMDD-HHMMSS.png in $XDG_PICTURES_DIR, else in the Pictures folder that "
     "user-dirs.dirs names (~/Bilder, ~/Imágenes), else in ~/Pictures, which it makes if need be; the message names "
     "the file with its folder."},
    {"Ctrl+M", "sound off, and on again", Scope::window},
    {"Ctrl+Up / Ctrl+Down", "louder / quieter", Scope::window, "In steps of 10, from 0 to 100."},
    {"D-pad, left stick", "steer", Scope::controller, "Each new direction of the stick is one arrow."},
    {"A", "Space: next life, and any key at the title", Scope::controller},
    {"Y / B", "Y / N at the play-again question", Scope::controller},
    {"left / right shoulder", "- / +: slower / faster", Scope::controller},
    {"Start", "pause, and Start again goes on", Scope::controller, "Any button ends a pause."},
    {"Back", "pause and ask to quit: Back again is ESC, any other button goes on", Scope::controller},
    {"X", "sound off and on (Ctrl+M)", Scope::controller},
    {"Guide (or Share)", "screenshot (F12)", Scope::controller},
    {"left / right trigger", "quieter / louder", Scope::controller},
    {"left stick click", "full screen and back (Alt+Enter)", Scope::controller},
    {"right stick click", "whole scale or filled (Ctrl+F)", Scope::controller},
    {"Alt+Enter", "full screen, and back", Scope::page},
    {"Pause", "pause; then Tab leaves the picture for the page's buttons, and a key on the picture goes on",
     Scope::page},
    {"+ / - / Space in a replay", "faster (x2, x4, x8), slower, pause", Scope::page},
    {"Ctrl+M", "sound off, and on again", Scope::page},
    {"F5, F11, F12, Ctrl+F",
     "stay the browser's, with its tab and window keys; every other key types as on the desktop", Scope::page},
};

// One element is one paragraph. Adjacent literals are joined by the compiler, so the comma after
// "at any time." is what separates the two paragraphs, and each broken line needs the space before
// its closing quote to keep words apart.
const char* const kKeyNotes[] = {
    "Other keys give the game what a PC keyboard gives, with Shift, Ctrl and left Alt too; right Alt is left to the "
    "keyboard layout (AltGr). Closing the window quits at any time.",
    "The window's keys say what they did in a small message over the picture, in full screen too. Full screen or "
    "window, the scale of a window you resized, Ctrl+F's choice, the volume and mute are kept for the next start in "
    "$XDG_CONFIG_HOME/tarvune/settings.conf (else ~/.config/tarvune/settings.conf), a text file you may edit while "
    "the game is not running; the options override it for one run. A line the game cannot read is said on standard "
    "error and passed over, and kept: a change rewrites only its own setting's line.",
};

// The rule that a relative path is passed over stands in the HOME row alone but covers the XDG_
// rows too, so it must be kept if that row is reworded or removed. No row here has the longer
// text.
const Item kEnvironment[] = {
    {"SDL_VIDEODRIVER", "the video driver; unset, X11 is tried, then Wayland"},
    {"SDL_AUDIODRIVER", "the audio driver, for instance pulseaudio, alsa, or dummy for silence"},
    {"SDL_RENDER_DRIVER", "the renderer, for instance software or opengl; unset, the game picks one"},
    {"XDG_PICTURES_DIR",
     "where screenshots go (else the Pictures folder of user-dirs.dirs, else ~/Pictures, made if need be)"},
    {"XDG_CONFIG_HOME",
     "the settings are kept in $XDG_CONFIG_HOME/tarvune/settings.conf (else "
     "~/.config/tarvune/settings.conf); user-dirs.dirs is read there too"},
    {"XDG_DATA_HOME", "the best ten and their demos are kept in $XDG_DATA_HOME/tarvune (else ~/.local/share/tarvune)"},
    {"HOME",
     "the home folder of ~/.config, ~/.local/share and ~/Pictures; here and in the XDG_ variables only an absolute "
     "path counts, a relative one is passed over as if unset"},
};

// The status is text, not a number, and the rows run from 0 up without a gap, so a new status
// belongs at the end. The short text is a fragment without a full stop; the longer one is made of
// whole sentences.
const Item kExitStatuses[] = {
    {"0", "the game ended: N at the play-again question, ESC, or the window closed",
     "SIGTERM, SIGINT and SIGHUP end it the same way."},
    {"1", "no screen could be opened, the 8x8 font is missing, or memory ran out",
     "A missing font is followed by one more line on standard error, naming the Debian package that provides it."},
    {"2", "a wrong option or value, or a demo file that cannot be used",
     "Not a demo, truncated, damaged, of an unknown format version, or an existing file for --record without "
     "--force; for --verify, a demo cut short too, which proves nothing."},
    {"3", "a replay left its recording", "The message names the tick and the device call where it did."},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed. The array is
// static: the span and the strings it leads to stay valid for the whole run.
std::span<const Key> keys() { return kKeys; }

std::span<const char* const> key_notes() { return kKeyNotes; }

std::span<const Item> environment() { return kEnvironment; }

std::span<const Item> exit_statuses() { return kExitStatuses; }

}  // namespace program
