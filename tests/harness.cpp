#include "tests/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/flow/flow.h"

void Headless::SetUp() {
    reset_state();
    device::config() = device::Config{};
    device::fail_allocations_after(-1);
}

void Headless::restart() {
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
    for (char& c : name)
        if (c == '/') c = '_';
    headless::Backend::write_png(std::string(dir) + "/" + name + ".png");
}

Outcome Headless::scene(const std::function<void()>& body) {
    return run([&] {
        int driver = DETECT, mode;
        initgraph(&driver, &mode, "");
        setbounds();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
        body();
        return 0;
    });
}

int Headless::count(int color, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += px(x, y) == color;
    return n;
}

TempDir::TempDir() {
    char tmpl[] = "/tmp/tarvune-test-XXXXXX";
    path = mkdtemp(tmpl);
}

TempDir::~TempDir() { std::filesystem::remove_all(path); }

std::string TempDir::file(const std::string& name, const std::string& content) const {
    std::string full = path + "/" + name;
    std::ofstream(full, std::ios::binary) << content;
    return full;
}
