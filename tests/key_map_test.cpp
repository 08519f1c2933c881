/*
 * The tests build maps from pairs of names, a source and what it is to give, then look up keys and
 * buttons, count the mappings kept and compare the texts of errors and refusals. A pair goes
 * through read(), which answers with an empty string when it takes the line. Whether the map as a
 * whole leaves the game playable is a separate question, put to refuse_unreachable() once the
 * lines are in, and that call changes the map.
 */
#include "platform/keyboard/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::Button;
using pc::Key;
using pc::Keystroke;
using pc::PadCommand;
using pc::PadPress;

// The character comes first, then the scan code; an arrow types no character, so its first value
// is 0.
constexpr Keystroke kUp{0, 72}, kEscape{27, 1}, kSpace{' ', 57};

// Counts on the letters lying in a row in Key from Key::a: 'w' is 22 past 'a', so it gives Key::a
// + 22. Only lower case letters are in range.
Key letter(char c) { return Key(int(Key::a) + c - 'a'); }

pc::KeyMap map_of(const std::vector<std::pair<const char*, const char*>>& lines) {
    pc::KeyMap keys;
    int line = 0;
    for (const auto& [from, to] : lines) EXPECT_EQ(keys.read(from, to, ++line), "") << from << " = " << to;
    return keys;
}

// Seven lines leave six mappings, since the second "w" replaces the first and W gives Space, not
// up. "F5" and "Escape" show that capitals in a name do not matter.
TEST(KeyMap, KeysAndButtonsGiveWhatTheyAreMappedTo) {
    const pc::KeyMap keys = map_of({{"w", "up"},
                                    {"F5", "Escape"},
                                    {"keypad7", "pause"},
                                    {"0", "nothing"},
                                    {"pad_west", "escape"},
                                    {"pad_south", "right"},
                                    {"w", "space"}});
    // Keys without a letter are reached by counting too: f1 + 4 is F5 and keypad1 + 6 is keypad7.
    // A key mapped to nothing holds an empty press (monostate), which is not the same as a key
    // with no mapping.
    const struct {
        Key key;
        PadPress gives;
    } keyboard[] = {{letter('w'), kSpace},
                    {Key(int(Key::f1) + 4), kEscape},
                    {Key(int(Key::keypad1) + 6), PadCommand::pause},
                    {Key::digit0, std::monostate{}}};
    for (const auto& c : keyboard) {
        SCOPED_TRACE(pc::source_name(c.key));
        ASSERT_NE(keys.of(c.key), nullptr);
        EXPECT_EQ(*keys.of(c.key), c.gives);
    }
    // of() tells an unmapped key by a null pointer, so a caller must check before reading through
    // it; press() answers for an unmapped button with a press of its own.
    EXPECT_EQ(keys.of(Key::up), nullptr) << "a key not mapped gives its own";
    EXPECT_EQ(keys.press(Button::west), PadPress(kEscape));
    EXPECT_EQ(keys.press(Button::south), PadPress(Keystroke{0, 77}));
    EXPECT_EQ(keys.press(Button::north), PadPress(Keystroke{'y', 21})) << "a button not mapped gives its own";
    EXPECT_EQ(keys.mappings().size(), 6u) << "the last line for a key wins";
}

TEST(KeyMap, ALineThatIsNoMappingSaysWhatItMustBe) {
    const struct {
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"ww", "up", "a key (a to z"},   {"f13", "up", "a key"},      {"pad_nose", "up", "a key"},
        {"w", "jump", "up, down, left"}, {"w", "", "up, down, left"}, {"", "up", "a key"},
    };
    // Only the start of the message is compared, so the rest of its wording may change. A line not
    // taken must also leave the map empty, with no half-made entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " = " + c.to);
        pc::KeyMap keys;
        EXPECT_TRUE(keys.read(c.from, c.to).starts_with(c.expected)) << keys.read(c.from, c.to);
        EXPECT_TRUE(keys.mappings().empty());
    }
}

// A map that leaves a keystroke of the game to no key (or, for a
// controller, no button) is refused line by line; swaps and other sources
// keep every keystroke within reach.
TEST(KeyMap, AMappingThatLeavesAKeystrokeOfTheGameToNoKeyIsRefused) {
    // In the two-line case that loses both, up = space is taken back because nothing steers up. It
    // was also the only other source of Space, so space = nothing then fails in its turn. One pass
    // over the lines would miss this.
    const struct {
        std::vector<std::pair<const char*, const char*>> lines;
        std::vector<std::string> refused;
    } cases[] = {
        {{{"up", "space"}}, {"line 1: up = space is refused: no key would be left to steer up"}},
        {{{"w", "up"}, {"space", "nothing"}},
         {"line 2: space = nothing is refused: no key would be left to press Space (start, next life)"}},
        {{{"escape", "pause"}}, {"line 1: escape = pause is refused: no key would be left to press ESC (quit)"}},
        {{{"y", "n"}}, {"line 1: y = n is refused: no key would be left to answer Y (play again)"}},
        {{{"pad_south", "pause"}},
         {"line 1: pad_south = pause is refused: no button would be left to press Space (start, next life)"}},
        {{{"pad_back", "nothing"}},
         {"line 1: pad_back = nothing is refused: no button would be left to press ESC (quit)"}},
        // Taking one back can leave another keystroke to no key: that one is taken back too.
        {{{"up", "space"}, {"space", "nothing"}},
         {"line 1: up = space is refused: no key would be left to steer up",
          "line 2: space = nothing is refused: no key would be left to press Space (start, next life)"}},
        {{{"y", "n"}, {"n", "y"}}, {}},
        {{{"up", "space"}, {"space", "up"}}, {}},
        {{{"escape", "quit"}}, {}},
        {{{"minus", "nothing"}}, {}},                            // the keypad's minus
        {{{"pad_up", "nothing"}, {"pad_down", "nothing"}}, {}},  // the stick steers
        {{{"w", "up"}, {"a", "left"}, {"s", "down"}, {"d", "right"}}, {}},
    };
    for (const auto& c : cases) {
        pc::KeyMap keys = map_of(c.lines);
        // Counted before refuse_unreachable(), which takes the refused mappings out of the map: of
        // w = up and space = nothing one is refused, so 2 - 1 = 1 stays.
        const std::size_t mapped = keys.mappings().size();
        std::vector<std::string> refused;
        for (const pc::Refusal& r : keys.refuse_unreachable()) refused.push_back(pc::refusal_text(r));
        EXPECT_EQ(refused, c.refused) << c.lines.front().first << " = " << c.lines.front().second;
        EXPECT_EQ(keys.mappings().size(), mapped - refused.size()) << "the refused are taken back, the others kept";
    }
    // The same up = space that is refused alone stands here, because the whole map is judged and
    // not each line by itself.
    pc::KeyMap keys = map_of({{"up", "space"}, {"w", "up"}});
    EXPECT_TRUE(keys.refuse_unreachable().empty()) << "W steers up instead";
    EXPECT_EQ(*keys.of(Key::up), PadPress(kSpace));
}

// A name is read into a key or button and written back from it, so both directions must agree on
// one spelling. No name comes twice, so back() is the mapping just read; the ASSERT keeps back()
// from being called on an empty list.
TEST(KeyMap, EveryNameReadsBackAsItself) {
    pc::KeyMap keys;
    for (const char* name : {"a", "z", "1", "0", "f1", "f12", "keypad1", "keypad0", "delete", "page_down",
                             "keypad_plus", "pad_right_stick", "pad_guide"}) {
        ASSERT_EQ(keys.read(name, "enter"), "") << name;
        EXPECT_EQ(pc::source_name(keys.mappings().back().from), name);
    }
    EXPECT_EQ(pc::target_name(PadPress(kUp)), "up");
    EXPECT_EQ(pc::target_name(PadPress(PadCommand::screenshot)), "screenshot");
}

}  // namespace
