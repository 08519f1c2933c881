// Lines, circles, ellipses and arcs drawn exactly as in the reference table:
// each case is drawn alone, and a hash of the pixels it set must match.
// With TARVUNE_RASTER_REFERENCE_OUT set, a fresh table is written there instead.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace {

using RasterReference = Headless;

struct Case {
    char kind;  // 'L' line, 'C' circle, 'E' ellipse or arc
    int v[6];
};

void draw(const Case& c) {
    const int* v = c.v;
    switch (c.kind) {
    case 'L':
        line(v[0], v[1], v[2], v[3]);
        break;
    case 'C':
        circle(v[0], v[1], v[2]);
        break;
    default:
        ellipse(v[0], v[1], v[2], v[3], v[4], v[5]);
        break;
    }
}

int arguments(char kind) { return kind == 'L' ? 4 : kind == 'C' ? 3 : 6; }

// FNV-1a over the positions of the lit pixels, whole words of black skipped.
std::uint64_t screen_hash(const Frame& shown) {
    const std::uint8_t* fb = shown.data();
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < 640 * 480; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, fb + i, 8);
        if (word == 0) continue;
        for (int j = i; j < i + 8; ++j) {
            if (fb[j] == 0) continue;
            for (int shift = 0; shift < 32; shift += 8)
                h = (h ^ ((std::uint32_t(j) >> shift) & 0xFF)) * 1099511628211ull;
        }
    }
    return h;
}

// The hash of `c` drawn alone, as `screen` shows it.
std::uint64_t drawn_hash(const Case& c, const headless::Backend& screen) {
    setcolor(WHITE);
    draw(c);
    present();
    const std::uint64_t h = screen_hash(screen.shown());
    setcolor(BLACK);
    draw(c);
    return h;
}

std::string table_path() { return std::string(TARVUNE_SOURCE_DIR) + "/tests/raster_reference.txt"; }

std::vector<std::pair<Case, std::uint64_t>> read_table() {
    std::vector<std::pair<Case, std::uint64_t>> table;
    std::ifstream in(table_path());
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        Case c{};
        fields >> c.kind;
        for (int i = 0; i < arguments(c.kind); ++i) fields >> c.v[i];
        std::uint64_t h;
        fields >> std::hex >> h;
        if (fields) table.push_back({c, h});
    }
    return table;
}

// Shapes of every size the game draws and more, often clipped by the edges.
std::vector<Case> random_cases() {
    std::uint32_t seed = 12345;
    auto next = [&](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + int((seed >> 8) % std::uint32_t(hi - lo + 1));
    };
    std::vector<Case> cases;
    for (int i = 0; i < 1200; ++i)
        cases.push_back({'L', {next(-80, 720), next(-80, 560), next(-80, 720), next(-80, 560)}});
    for (int i = 0; i < 1400; ++i) cases.push_back({'C', {next(-40, 680), next(-40, 520), next(-3, 140)}});
    for (int i = 0; i < 900; ++i)
        cases.push_back({'E', {next(-60, 700), next(-60, 540), 0, 360, next(-2, 120), next(-2, 120)}});
    for (int i = 0; i < 150; ++i) cases.push_back({'C', {next(-600, 1240), next(-600, 1080), next(141, 1500)}});
    for (int i = 0; i < 700; ++i) {
        const int from = next(-400, 760);
        cases.push_back({'E', {next(-20, 660), next(-20, 500), from, from + next(-30, 420), next(0, 90), next(0, 90)}});
    }
    return cases;
}

void write_table(const char* path, const headless::Backend& screen) {
    std::ofstream out(path);
    for (const Case& c : random_cases()) {
        out << c.kind;
        for (int i = 0; i < arguments(c.kind); ++i) out << ' ' << c.v[i];
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(drawn_hash(c, screen)));
        out << ' ' << hex << '\n';
    }
}

TEST_F(RasterReference, EveryShapeSetsTheReferencePixels) {
    if (const char* out = std::getenv("TARVUNE_RASTER_REFERENCE_OUT")) {
        scene([&] { write_table(out, screen); });
        GTEST_SKIP() << "wrote " << out;
    }
    const auto table = read_table();
    ASSERT_FALSE(table.empty()) << table_path();
    scene([&] {
        int mismatches = 0;
        for (const auto& [c, expected] : table) {
            if (drawn_hash(c, screen) == expected) continue;
            if (++mismatches > 10) continue;
            ADD_FAILURE() << c.kind << ' ' << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2] << ' ' << c.v[3] << ' ' << c.v[4]
                          << ' ' << c.v[5];
        }
        EXPECT_EQ(mismatches, 0);
        present();
        EXPECT_EQ(lit(), 0) << "drawing again in colour 0 left pixels";
    });
}

}  // namespace
