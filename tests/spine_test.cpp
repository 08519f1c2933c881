/*
 * Plays whole games through tarvune::main with the keys queued beforehand, each at a set time,
 * then checks the exit status, pixels, printed text and the game's globals. lives() keeps games
 * short by taking the power away on each frame, and returns the time for the next key, so a test
 * can chain the title, three lives and the prompt's answer. A run that wants a key when none is
 * left ends as starved, which tells a waiting program from a finished one.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "platform/runtime.h"
#include "tests/harness.h"

namespace {

class Spine : public Headless {
protected:
    // Lives end in their first tick (the power runs out); each is started
    // and its end-of-life message closed by keys typed well apart from
    // `from` on. Returns the time after them.
    std::uint64_t lives(std::uint64_t from, int n) {
        screen.on_frame([](bool) { frtpower = 0; });
        // From 1000 with three lives, the keys fall at 1000, 2000, 3000, 4000, 5000 and 6000, and
        // 7000 is returned.
        for (int i = 0; i < n; ++i, from += 2000) {
            screen.key_at(from, 'x');
            screen.key_at(from + 1000, ' ');
        }
        return from;
    }
};

// An ascii of 0 marks an extended key, which the program reads as two codes: the 0, then scan.
struct Key {
    unsigned char ascii, scan;
};

struct PromptCase {
    const char* name;
    std::vector<Key> keys;  // typed at the prompt
    bool ends;              // with status 0; otherwise the prompt still waits
};

TEST_F(Spine, PromptAcceptsOnlyYOrNInEitherCase) {
    const PromptCase cases[] = {
        {"n", {{'n', 0}}, true},
        {"N", {{'N', 0}}, true},
        {"ignored keys, then N", {{'x', 0}, {27, 0}, {13, 0}, {' ', 0}, {'N', 0}}, true},
        {"only ignored keys", {{'x', 0}, {27, 0}, {0, 72}}, false},
        {"extended key whose second code is n", {{0, 110}}, true},
        {"extended key whose second code is N", {{0, 78}}, true},
        {"y plays on", {{'y', 0}}, false},
        {"extended key whose second code is Y plays on", {{0, 89}}, false},
    };
    for (const auto& c : cases) {
        restart();
        screen.key_at(0, ' ');  // leaves the title
        const std::uint64_t prompt = lives(1000, 3);
        for (Key k : c.keys) screen.key_at(prompt, k.ascii, k.scan);
        auto out = run(tarvune::main);
        SCOPED_TRACE(c.name);
        // Starved covers both ways of going on: the prompt ignored its keys and still waits, or y
        // began a game that waits for its first key.
        EXPECT_EQ(out.starved, !c.ends);
        if (c.ends) {
            EXPECT_EQ(out.status, 0);
        }
        EXPECT_EQ(screen.keys_left(), 0u);
    }
}

TEST_F(Spine, PromptIsCentredInThePlayfieldAndStaysAfterN) {
    screen.key_at(0, ' ');
    screen.key_at(lives(1000, 3), 'N');
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(screen.is_open());
    // "Play again(Y/N)?" from (255, 232): 16 cells of 8 pixels, inside the frame.
    EXPECT_GT(count(WHITE, 255, 232, 255 + 127, 239), 100);
    // The text ends at x = 255 + 128 - 1 = 382, so the strips on both sides of it must hold no
    // white.
    EXPECT_EQ(count(WHITE, 1, 225, 254, 250), 0);
    EXPECT_EQ(count(WHITE, 383, 225, 638, 250), 0);
}

TEST_F(Spine, YErasesThePromptBeforeTheNextGame) {
    screen.key_at(0, ' ');
    const std::uint64_t prompt = lives(1000, 3);
    screen.key_at(prompt, 'Y');
    screen.key_at(prompt + 1000, 'k');              // answers the message
    // Stopping the second game here, after 23 allocations, leaves the middle rows without a new
    // ball, so white found there could only be left over.
    device::fail_allocations_after(2 * 7 + 3 * 3);  // title bands, three lives; the next game stops at its first ball
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(screen.output(), "Memory overflow. Press a key.");
    EXPECT_EQ(count(WHITE, 1, 225, 638, 250), 0) << "no prompt and no ball left on the playfield's middle rows";
}

TEST_F(Spine, AnExtendedKeyAtTheTitleLeavesItsSecondCodeForTheFirstLife) {
    // No other key is queued, so the 80 left behind is what starts the first life.
    screen.key_at(0, 0, 80);  // down arrow: the title takes its 0
    screen.on_frame([](bool) { frtpower = 0; });
    auto out = run(tarvune::main);
    EXPECT_TRUE(out.starved) << "waits for the space bar";
    EXPECT_EQ(screen.keys_left(), 0u);
    EXPECT_EQ(dirfrt, 1) << "80 read as an ordinary code does not steer";
    EXPECT_GT(count(WHITE, 275, 26, 275 + 17 * 8 - 1, 33), 50) << "the life started and ended without another key";
}

TEST_F(Spine, FailedStartPrintsBothMessagesAndEndsWithStatusOne) {
    screen.set_no_display("no display found");
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_FALSE(out.starved) << "with no terminal the key wait ends at once";
    // The literal is split before "fica" because f is a hexadecimal digit and would otherwise be
    // read as part of the \xA1 escape.
    EXPECT_EQ(screen.output(),
              "\nError en la funci\xC3\xB3n gr\xC3\xA1"
              "fica : no display found\npulse una tecla para terminar");
}

TEST_F(Spine, MissingFontFailsTheStartNamingTheFile) {
    device::config().bitmap_fonts = {"/nonexistent/fonts/Uni2-VGA8.psf.gz"};
    auto out = run(tarvune::main);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(screen.output().find("/nonexistent/fonts/Uni2-VGA8.psf.gz"), std::string::npos) << screen.output();
    EXPECT_FALSE(screen.is_open());
}

TEST_F(Spine, GamesKeepTheTickDelayAndDirection) {
    screen.key_at(0, ' ');
    // The first prompt is answered at 7000, the second game's lives start at 8000, and its prompt
    // gets n at 14000.
    const std::uint64_t again = lives(1000, 3);
    screen.key_at(again, 'y');
    screen.key_at(lives(again + 1000, 3), 'n');
    auto out = run([] {
        stoptime = 17;
        dirfrt = 3;
        return tarvune::main();
    });
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(stoptime, 17);
    EXPECT_EQ(dirfrt, 3);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(frtlives, -1);
    EXPECT_EQ(MAXX, 639);
    EXPECT_EQ(MAXY, 464);
}

}  // namespace
