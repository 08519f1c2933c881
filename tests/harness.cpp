/*
 * Resets the game's globals and the device before a test, runs drawing code on a headless screen,
 * and reads the result from the last shown frame. Drawing therefore has to be presented before a
 * grab or count can see it. Game state and device settings are shared by the whole process, so
 * leftovers of one case reach the next unless they are reset. The rest builds ball lists by hand
 * and handles scratch files.
 */
#include "tests/harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "game/flow/flow.h"
#include "platform/runtime.h"

void present() { delay(0); }

void Headless::SetUp() {
    reset_state();
    device::config() = device::Config{};
    device::fail_allocations_after(-1);
}

void Headless::restart() {
    // Keys scripted on the old backend go with it, so type a case's keys after this call.
    screen = headless::Backend();
    SetUp();
}

void Headless::TearDown() {
    if (!HasFailure()) return;
    const char* dir = std::getenv("TARVUNE_SNAPSHOTS");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // A slash, as in parameterized test names, would name a subfolder.
    for (char& c : name)
        if (c == '/') c = '_';
    screen.write_png(std::string(dir) + "/" + name + ".png");
}

void Headless::type(std::uint64_t ms, const std::vector<Key>& keys) {
    for (Key k : keys) screen.key_at(ms, k.ascii, k.scan);
}

Outcome Headless::scene(const std::function<void()>& body) {
    return run([&] {
        int driver = DETECT, mode;
        initgraph(&driver, &mode, "");
        setbounds();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
        body();
        present();
        return 0;
    });
}

Frame Headless::grab(int x0, int y0, int x1, int y1) const {
    Frame f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f.push_back(px(x, y));
    return f;
}

int Headless::count(int color, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += px(x, y) == color;
    return n;
}

// White over circles already there changes nothing; black over them must then leave nothing lit.
// Call it while the device is running.
void Headless::expect_only_circles(std::initializer_list<Circle> circles) {
    present();
    const Frame before = snapshot();
    setcolor(WHITE);
    for (Circle c : circles) circle(c.x, c.y, c.r);
    present();
    EXPECT_TRUE(snapshot() == before) << "a circle is missing";
    setcolor(BLACK);
    for (Circle c : circles) circle(c.x, c.y, c.r);
    present();
    EXPECT_EQ(lit(), 0) << "pixels outside the circles";
    setcolor(WHITE);
    for (Circle c : circles) circle(c.x, c.y, c.r);
}

Frame Playfield::showing(const std::string& pts, const std::string& power) {
    // The previous screen is lost here, so grab what is to be compared first.
    restart();
    scene([&] {
        setcolor(WHITE);
        outtextxy(0, 0, pts.c_str());
        outtextxy(MAXX / 2, 0, power.c_str());
    });
    return status();
}

Balls::Balls(std::initializer_list<ball> balls) : list_(balls) {
    // Adding to i keeps an empty list from wrapping size() - 1; three balls link at i = 0 and 1.
    for (std::size_t i = 0; i + 1 < list_.size(); ++i) list_[i].next = &list_[i + 1];
    ini = list_.empty() ? nullptr : &list_[0];
}

int list_length() {
    int n = 0;
    for (ball* b = ini; b; b = b->next) ++n;
    return n;
}

TempDir::TempDir() {
    std::random_device seed;
    for (;;) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("tarvune-test-" + std::to_string(seed()));
        // False means the name is taken, so another number is tried; other errors throw.
        if (std::filesystem::create_directory(dir)) {
            path = dir.string();
            return;
        }
    }
}

TempDir::~TempDir() { std::filesystem::remove_all(path); }

std::string TempDir::file(const std::string& name, const std::string& content) const {
    std::string full = path + "/" + name;
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(full, std::ios::binary) << content;
    return full;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t entry_count(const std::string& dir) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}
