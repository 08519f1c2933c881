// Draws the player's figure as the game does and writes it as the
// application icon, a black field in a white frame, at every size a desktop
// asks for, and the same picture as the window's icon for the executable:
//   tarvune_icon DIR [SOURCE]    writes DIR/NxN/apps/tarvune.png [and SOURCE]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/figure/figure.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/png/png.h"
#include "platform/runtime.h"
#include "program/window_icon.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// drawfrt's box, and where it is drawn.
constexpr int kFigureWidth = 20, kFigureHeight = 35;
constexpr int kAt = 100;

headless::Backend backend;

std::uint8_t figure_pixel(int x, int y) { return backend.pixel(kAt + x, kAt + y); }

// The colour of the icon pixel that covers the figure's columns x0 to x1 and
// rows y0 to y1 (not included): the figure's colour where a line crosses it,
// so that lines stay lines when the figure shrinks.
std::uint8_t cover(int x0, int y0, int x1, int y1) {
    int drawn = 0;
    std::uint8_t colour = BLACK;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (figure_pixel(x, y) != BLACK) ++drawn, colour = figure_pixel(x, y);
    return drawn * std::max(x1 - x0, y1 - y0) >= (x1 - x0) * (y1 - y0) ? colour : std::uint8_t(BLACK);
}

// A square icon of `size` pixels: the frame, then the figure centred in it,
// at a whole scale where it fits, shrunk where it does not.
std::vector<std::uint8_t> icon(int size) {
    std::vector<std::uint8_t> px(std::size_t(size) * size, BLACK);
    const int frame = std::max(1, size / 32), margin = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::min({x, y, size - 1 - x, size - 1 - y}) < frame) px[y * size + x] = WHITE;
    const int room = size - 2 * (frame + margin);
    const double step = room >= kFigureHeight ? 1.0 / (room / kFigureHeight) : double(kFigureHeight) / room;
    const int w = int(kFigureWidth / step + 0.5), h = int(kFigureHeight / step + 0.5);
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(top + y) * size + left + x] = cover(
                int(x * step), int(y * step), std::max(int(x * step) + 1, std::min(kFigureWidth, int((x + 1) * step))),
                std::max(int(y * step) + 1, std::min(kFigureHeight, int((y + 1) * step))));
    return px;
}

// The window's icon as C++: its colour indices, row by row.
bool write_source(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    std::fputs(
        "// Written by tarvune_icon: the figure as the window's icon.\n"
        "#include \"program/window_icon.h\"\n\n"
        "const std::uint8_t program::kWindowIcon[] = {\n",
        out);
    const std::vector<std::uint8_t> px = icon(program::kWindowIconSize);
    for (std::size_t i = 0; i < px.size(); ++i) std::fprintf(out, "%d,%s", px[i], i % 32 == 31 ? "\n" : "");
    std::fputs("};\n", out);
    return std::fclose(out) == 0;
}

int write_icons(const std::filesystem::path& dir, const char* source) {
    int driver = DETECT, mode;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    xfrt = yfrt = kAt;
    setcolor(colorfrt);
    drawfrt();
    delay(1);  // shows the frame
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = dir / name / "apps" / "tarvune.png";
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        const std::vector<std::uint8_t> px = icon(size);
        if (!png::write_indexed_png(file, size, size, px.data(), size)) {
            std::fprintf(stderr, "tarvune_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (source && !write_source(source)) {
        std::fprintf(stderr, "tarvune_icon: cannot write %s\n", source);
        return 1;
    }
    closegraph();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: tarvune_icon DIR [SOURCE]\n", stderr);
        return 2;
    }
    return device::run(backend, [&] { return write_icons(argv[1], argc == 3 ? argv[2] : nullptr); });
}
