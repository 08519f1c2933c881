// The page's key names as the keystrokes the desktop gives for the same keys.
#include "platform/web/keys.h"

#include <gtest/gtest.h>

namespace {

struct Named {
    const char* name;
    unsigned char ascii, scan;
};

TEST(WebKeys, NamedKeysGiveTheClassicCodes) {
    const Named cases[] = {
        {"Escape", 27, 1},    {"Enter", 13, 28},    {"Backspace", 8, 14},  {"Tab", 9, 15},  {"ArrowUp", 0, 72},
        {"ArrowDown", 0, 80}, {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77}, {"Home", 0, 71}, {"PageDown", 0, 81},
        {"Delete", 0, 83},    {"F1", 0, 59},        {"F10", 0, 68},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        auto stroke = web::key_stroke(c.name);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(stroke->ascii, c.ascii);
        EXPECT_EQ(stroke->scan, c.scan);
    }
}

// Characters come as text; modifiers, dead keys and the browser's own keys give nothing.
TEST(WebKeys, OtherNamesGiveNoKeystroke) {
    for (const char* name :
         {"+", "a", " ", "Shift", "Control", "Dead", "Unidentified", "F5", "F11", "F12", "escape", ""})
        EXPECT_FALSE(web::key_stroke(name)) << name;
}

}  // namespace
