// What the player may choose of any desktop backend: full screen, the
// window's scale, the picture's look, volume, mute, the focus pause, the
// captions of the speaker's tones, an assisted pace, play with one or two
// switches and the player's own keys. The command line and the settings file read them with
// the same readers, to the same ranges, with the same words for what a value
// must be.
#pragma once

#include "platform/backend_layer.h"

#include <span>
#include <string>
#include <string_view>

#include "platform/keyboard/key_map.h"

namespace prefs {

// How the picture takes the window or the screen.
enum class Look {
    automatic,  // a whole scale of 2 or more where it fills 85 % of what 4:3 can, else filled
    fill,       // as large as fits at 4:3, with sharp edges
    whole,      // the largest whole scale that fits
};

struct Preferences {
    bool fullscreen = false;       // start in full screen
    int scale = 0;                 // window scale; 0 is the largest that fits the desktop
    bool mute = false;             // start muted (Ctrl+M brings the sound back)
    Look look = Look::automatic;   // how the picture takes the window
    bool focus_pause = true;       // losing the focus pauses the game
    int volume = 100;              // 0 to 100 of the speaker's full level
    bool captions = false;         // the speaker's tones as words beside the picture
    bool bounce_captions = false;  // the balls' bounce click too
    bool switches = false;         // switches play: Space turns clockwise, held or Enter counter-clockwise
    int long_press = 500;          // milliseconds Space is held for a long press, in switches play
    int assist = 10;               // real time per time of the game's, in tenths: 10, 15, 20 or 30
    pc::KeyMap keys;               // the player's own keys and buttons, the settings file's [keys]
};

// The whole numbers from `least` to `most`.
struct Range {
    int least, most;
};
inline constexpr Range kScales{1, 1000};         // a window of N times 640x480
inline constexpr Range kVolumes{0, 100};         // of the speaker's full level
inline constexpr Range kLongPresses{200, 5000};  // milliseconds

// Reads `value`, a whole number in `range` written in digits, into `out`;
// "" or what it must be ("a whole number from 1 to 1000"), `out` untouched.
std::string read_whole(std::string_view value, Range range, int& out);
// Reads "yes" or "no" into `out`; "" or what it must be.
std::string read_yes_no(std::string_view value, bool& out);
// Reads a look's name into `out`; "" or what it must be.
std::string read_look(std::string_view value, Look& out);
// The name read_look reads as `look`.
const char* look_name(Look look);
// Reads an assisted pace, "1.5", "2" or "3" times slower ("1" or "no" for
// none), into `out` in tenths; "" or what it must be.
std::string read_assist(std::string_view value, int& out);
// The name read_assist reads as `tenths`.
const char* assist_name(int tenths);

// One line of the settings file: its name, how its value is read onto the
// preferences ("" or what the value must be) and written from them.
struct Setting {
    const char* name;
    std::string (*read)(std::string_view value, Preferences& p);
    std::string (*text)(const Preferences& p);
};

// Every line the settings file may hold, in the order it is written.
std::span<const Setting> settings();

}  // namespace prefs
