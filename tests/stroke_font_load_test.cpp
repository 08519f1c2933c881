/*
 * Finds out which font the device loaded from the width of one title, since the installed gothic
 * font, a hand-made font and the bitmap font each give a different number. The tests write font
 * files into temporary directories, set the directories to search, and then call title_width(),
 * which starts the device and measures. The directories have to be set before that call, because
 * the font is looked for from initgraph's path and this list.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"
#include "tests/stroke_font_files.h"

namespace {

const char kSystemDir[] = "/usr/share/hershey-fonts";
// Nine characters, the space included: with equal advances the width is nine times one of them, 9
// * 25 = 225 or 9 * 8 = 72.
const char kTitle[] = "Tarvune I";
constexpr int kGothicWidth = 394;    // the title at size 8 in the gothic font
constexpr int kHandMadeWidth = 225;  // nine glyphs of ten units at 5/2
constexpr int kFallbackWidth = 72;   // nine 8x8 cells

// Gives an empty string if the file cannot be opened; the caller checks the size.
std::string system_font() {
    std::ifstream in(std::string(kSystemDir) + "/gothiceng.jhf", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class StrokeFontLoad : public Headless {
protected:
    // Starts the device with `path` and measures the title in font 4 size 8.
    int title_width(const char* path = "") {
        // No font gives -1, so a run that ends before the measurement shows as a mismatch.
        int width = -1;
        run([&] {
            int driver = DETECT, mode;
            initgraph(&driver, &mode, path);
            EXPECT_EQ(graphresult(), grOk) << "a stroked font never fails the start";
            settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
            width = textwidth(kTitle);
            return 0;
        });
        return width;
    }
};

// The current directory for the life of one test.
struct InDirectory {
    // Set before the constructor's body changes the directory, so it holds the old one.
    std::filesystem::path saved = std::filesystem::current_path();
    explicit InDirectory(const std::string& dir) { std::filesystem::current_path(dir); }
    ~InDirectory() { std::filesystem::current_path(saved); }
};

TEST_F(StrokeFontLoad, SearchPathComesBeforeTheSystemDirectories) {
    TempDir local, empty, bad;
    // Blank glyphs are enough here, as the bounds alone give the width.
    local.file("gothiceng.jhf", jhf::font({}));
    bad.file("gothiceng.jhf", "garbage\n");
    const struct {
        const char* name;
        const char* path;
        std::vector<std::string> dirs;
        int width;
    } cases[] = {
        {"system directory", "", {kSystemDir}, kGothicWidth},
        {"search path first", local.path.c_str(), {kSystemDir}, kHandMadeWidth},
        {"every directory in turn", "", {empty.path, kSystemDir}, kGothicWidth},
        {"a bad file is passed over", bad.path.c_str(), {kSystemDir}, kGothicWidth},
        {"nowhere: the bitmap font", "", {empty.path}, kFallbackWidth},
    };
    for (const auto& c : cases) {
        restart();
        device::config().stroke_font_dirs = c.dirs;
        EXPECT_EQ(title_width(c.path), c.width) << c.name;
    }
}

TEST_F(StrokeFontLoad, EmptySearchPathIsTheCurrentDirectory) {
    TempDir local;
    local.file("gothiceng.jhf", jhf::font({}));
    // Declared after local and so destroyed before it: the process leaves the directory before the
    // TempDir goes.
    InDirectory here(local.path);
    device::config().stroke_font_dirs = {kSystemDir};
    EXPECT_EQ(title_width(), kHandMadeWidth);
}

TEST_F(StrokeFontLoad, MalformedFilesGiveTheBitmapFont) {
    const std::string good = system_font();
    // Without the installed font the two cut files would be empty and test nothing beyond the
    // first case.
    ASSERT_GT(good.size(), 5000u) << "the gothic font is installed";
    // Its first line is "12345  1MW": five columns of glyph number, three of count, then the
    // bounds. substr(8) therefore resumes at the bounds and substr(10) at the line end, so a case
    // replaces only the columns in front.
    const std::string base = jhf::font({});
    std::string extra_glyphs;
    // base already has the 95 characters from 32 to 126, so the file comes to 225 glyphs.
    for (int i = 0; i < 130; ++i) extra_glyphs += jhf::glyph(-5, 5) + "\n";
    // The NUL and binary cases give their length explicitly, since a plain literal would end at
    // its first NUL.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle of a line", good.substr(0, good.size() / 2)},
        {"cut at a line end", good.substr(0, good.find('\n', good.size() / 2) + 1)},
        {"oversized", good + std::string(300 * 1024, '\n')},
        {"too many glyphs", base + extra_glyphs},
        {"binary", std::string("\x7f"
                               "ELF\x02\x01\x01\0\0\0",
                               10) +
                       std::string(9000, '\xC3')},
        {"count larger than the line", "12345 40" + base.substr(8)},
        {"count smaller than the line", "12345  0" + base.substr(8)},
        {"count not a number", "12345 1x" + base.substr(8)},
        {"count missing", "12345   " + base.substr(8)},
        {"line shorter than its columns", "12\n" + base},
        {"glyph number not a number", "abcde" + base.substr(5)},
        {"control character as a coordinate", "12345  1\x01R" + base.substr(10)},
        {"byte above ASCII as a coordinate", "12345  1R\xE9" + base.substr(10)},
        {"NUL as a coordinate", std::string("12345  1R\0", 10) + base.substr(10)},
        {"pen lift as the bounds", "12345  1 R" + base.substr(10)},
        {"left bound right of the right one", "12345  1WM" + base.substr(10)},
        {"text after the end", base + "\n" + jhf::glyph(-5, 5) + "\n"},
        {"odd half pair", base.substr(0, base.size() - 1) + "Q\n"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        restart();
        dir.file("gothiceng.jhf", c.content);
        device::config().stroke_font_dirs = {dir.path};
        EXPECT_EQ(title_width(), kFallbackWidth) << c.name;
    }
}

TEST_F(StrokeFontLoad, ToleratesCarriageReturnsAndClosingBlankLines) {
    std::string crlf;
    for (char c : jhf::font({})) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TempDir dir;
    for (const std::string& content : {crlf, jhf::font({}) + "\n\n"}) {
        restart();
        dir.file("gothiceng.jhf", content);
        device::config().stroke_font_dirs = {dir.path};
        // The hand-made width proves the file was accepted; a refused one would measure 72.
        EXPECT_EQ(title_width(), kHandMadeWidth);
    }
}

TEST_F(StrokeFontLoad, WithoutTheFontFontFourIsTheBitmapFontAtSizeOne) {
    device::config().stroke_font_dirs = {};
    scene([&] {
        setcolor(WHITE);
        settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
        EXPECT_EQ(textwidth(kTitle), kFallbackWidth);
        EXPECT_EQ(textheight(kTitle), 8);
        outtextxy(100, 100, kTitle);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        outtextxy(100, 200, kTitle);
    });
    int differing = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 100; x < 100 + kFallbackWidth; ++x) differing += px(x, 100 + y) != px(x, 200 + y);
    EXPECT_EQ(differing, 0);
    // Two blank areas would also compare equal, so the first text must really show. The total of
    // lit pixels, twice its count, then rules out strays outside both boxes.
    EXPECT_GT(count(WHITE, 100, 100, 171, 107), 50);
    EXPECT_EQ(lit(), 2 * count(WHITE, 100, 100, 171, 107)) << "nothing outside the two texts";
    EXPECT_EQ(screen.output(), "") << "nothing reported";
}

}  // namespace
