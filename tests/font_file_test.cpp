// Font files under the names the device looks for that are not regular
// files: each place is passed over as if the file were missing, and the
// start-up never blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/harness.h"

namespace {

const char kTitle[] = "Tarvune I";
constexpr int kGothicWidth = 394;  // the title at size 8 in the system's gothic font

// Puts something that is not a font file at `path`.
using Trap = std::function<void(const std::string& path)>;

class FontFile : public Headless {
protected:
    // Starts the device with `dir` as the search path; the title's width in
    // font 4 size 8, or -1 when the start failed.
    int title_width(const std::string& dir) {
        int width = -1;
        run([&] {
            int driver = DETECT, mode;
            initgraph(&driver, &mode, dir.c_str());
            if (graphresult() != grOk) return 1;
            settextstyle(GOTHIC_FONT, HORIZ_DIR, 8);
            width = textwidth(kTitle);
            return 0;
        });
        return width;
    }
};

const struct {
    const char* name;
    Trap trap;
} kTraps[] = {
    {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"link to a FIFO",
     [](const std::string& p) {
         ASSERT_EQ(mkfifo((p + ".fifo").c_str(), 0600), 0);
         ASSERT_EQ(symlink((p + ".fifo").c_str(), p.c_str()), 0);
     }},
    {"link to standard input", [](const std::string& p) { ASSERT_EQ(symlink("/dev/stdin", p.c_str()), 0); }},
    {"endless device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
    {"huge sparse file",
     [](const std::string& p) {
         std::ofstream{p};
         std::filesystem::resize_file(p, std::uintmax_t(4) << 30);
     }},
};

TEST_F(FontFile, AnythingButARegularFileIsPassedOverForTheNextPlace) {
    for (const auto& t : kTraps) {
        SCOPED_TRACE(t.name);
        restart();
        TempDir dir;
        t.trap(dir.path + "/gothiceng.jhf");
        t.trap(dir.path + "/Uni2-VGA8.psf.gz");
        t.trap(dir.path + "/Lat15-VGA8.psf.gz");
        EXPECT_EQ(title_width(dir.path), kGothicWidth) << "both fonts from the system's directories";
    }
}

TEST_F(FontFile, NoRegularFileAnywhereFailsTheStartAtOnce) {
    for (const auto& t : kTraps) {
        SCOPED_TRACE(t.name);
        restart();
        TempDir dir;
        t.trap(dir.path + "/font.psf");
        device::config().bitmap_fonts = {dir.path + "/font.psf"};
        EXPECT_EQ(title_width(dir.path), -1);
        EXPECT_FALSE(screen.is_open());
    }
}

}  // namespace
