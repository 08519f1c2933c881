// Draws the player's figure as the game does and writes it as the
// application icon, a black tile in a white frame with rounded corners on a
// transparent background: PNG files at every size a desktop asks for, a
// scalable SVG of the same picture, and the window's icon for the executable:
//   tarvune_icon [--font FILE] DIR [SOURCE [ICO]]  writes DIR/NxN/apps/ID.png,
//                                    DIR/scalable/apps/ID.svg [and SOURCE
//                                    [and ICO, the icon for Windows]]
// --font names the 8x8 font the device starts with, where the system's
// cannot be read (the page's build, which has no zlib).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/figure/figure.h"
#include "game/state.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/png/png.h"
#include "platform/runtime.h"
#include "program/tools/ico.h"
#include "program/window_icon.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};
constexpr int kSvgSize = 256;  // the scalable icon's grid
// drawfrt's box, and where it is drawn.
constexpr int kFigureWidth = 20, kFigureHeight = 35;
constexpr int kAt = 100;

headless::Backend backend;

std::uint8_t figure_pixel(int x, int y) { return backend.pixel(kAt + x, kAt + y); }

// Where the tile and the figure go in a square of `size` pixels: the figure
// centred at a whole scale where it fits, shrunk where it does not.
struct Layout {
    int margin, frame, radius;  // the transparent border, the white frame, the corners' radius
    double step;                // figure pixels per icon pixel
    int left, top, width, height;
};

Layout layout(int size) {
    Layout l{};
    l.margin = size / 16;
    l.frame = std::max(1, size / 32);
    l.radius = std::max(2, size / 8);
    const int room = size - 2 * (l.margin + 2 * l.frame);
    const int whole = room / kFigureHeight;  // figures that fit the room, whole
    l.step = whole >= 1 ? 1.0 / whole : double(kFigureHeight) / room;
    l.width = int(std::lround(kFigureWidth / l.step));
    l.height = int(std::lround(kFigureHeight / l.step));
    l.left = (size - l.width) / 2;
    l.top = (size - l.height) / 2;
    return l;
}

// The tile under the icon pixel (x, y): transparent outside its rounded
// corners, white in its frame, black within.
std::uint8_t tile(int size, const Layout& l, int x, int y) {
    const double lo = l.margin + l.radius, hi = size - l.margin - l.radius;
    const double px = x + 0.5, py = y + 0.5;
    const double d = std::hypot(px - std::clamp(px, lo, hi), py - std::clamp(py, lo, hi));
    return d > l.radius ? device::kTransparent : std::uint8_t(d > l.radius - l.frame ? WHITE : BLACK);
}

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

// A square icon of `size` pixels, as colour indices row by row.
std::vector<std::uint8_t> icon(int size) {
    const Layout l = layout(size);
    std::vector<std::uint8_t> px(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px[y * size + x] = tile(size, l, x, y);
    const double step = l.step;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            px[(l.top + y) * size + l.left + x] = cover(
                int(x * step), int(y * step), std::max(int(x * step) + 1, std::min(kFigureWidth, int((x + 1) * step))),
                std::max(int(y * step) + 1, std::min(kFigureHeight, int((y + 1) * step))));
    return px;
}

// The same picture as vectors: the tile as a rounded square, the figure as
// runs of its pixels, each a square of the whole scale.
std::string svg() {
    const Layout l = layout(kSvgSize);
    const int scale = int(std::lround(1 / l.step));
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n"
                  "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#000\" stroke=\"#fff\" "
                  "stroke-width=\"%d\"/>\n",
                  kSvgSize, kSvgSize, kSvgSize, kSvgSize, l.margin + l.frame / 2.0, l.margin + l.frame / 2.0,
                  kSvgSize - 2 * l.margin - l.frame + 0.0, kSvgSize - 2 * l.margin - l.frame + 0.0,
                  l.radius - l.frame / 2.0, l.frame);
    std::string out = buffer;
    std::snprintf(buffer, sizeof buffer, "<path fill=\"#%06X\" shape-rendering=\"crispEdges\" d=\"",
                  unsigned(device::kPalette[colorfrt]));
    out += buffer;
    for (int y = 0; y < kFigureHeight; ++y)
        for (int x = 0; x < kFigureWidth;) {
            if (figure_pixel(x, y) == BLACK) {
                ++x;
                continue;
            }
            int end = x;
            while (end < kFigureWidth && figure_pixel(end, y) != BLACK) ++end;
            std::snprintf(buffer, sizeof buffer, "M%d %dh%dv%dh-%dz", l.left + x * scale, l.top + y * scale,
                          (end - x) * scale, scale, (end - x) * scale);
            out += buffer;
            x = end;
        }
    return out + "\"/>\n</svg>\n";
}

// The window's icon as C++: its colour indices, row by row.
std::string window_icon_source() {
    std::string out =
        "// Written by tarvune_icon: the figure as the window's icon.\n"
        "#include \"program/window_icon.h\"\n\n"
        "const std::uint8_t program::kWindowIcon[] = {\n";
    const std::vector<std::uint8_t> px = icon(program::kWindowIconSize);
    for (std::size_t i = 0; i < px.size(); ++i) out += std::to_string(px[i]) + (i % 32 == 31 ? ",\n" : ",");
    return out + "};\n";
}

bool write_text(const std::filesystem::path& file, const std::string& text) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

// DIR/NAME/apps/ID.EXTENSION, its folders made.
std::filesystem::path icon_file(const std::filesystem::path& dir, const std::string& name, const char* extension) {
    std::filesystem::path file = dir / name / "apps" / (std::string(TARVUNE_APP_ID) + extension);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return file;
}

int cannot_write(const std::filesystem::path& file) {
    std::fprintf(stderr, "tarvune_icon: cannot write %s\n", file.string().c_str());
    return 1;
}

// The sizes Windows shows, in one file.
std::string ico() {
    std::vector<program::IcoImage> images;
    for (int size : {16, 32, 48, 256}) {
        const std::vector<std::uint8_t> px = icon(size);
        images.push_back({size, png::indexed(size, size, px.data(), size)});
    }
    const std::vector<unsigned char> bytes = program::ico(images);
    return {bytes.begin(), bytes.end()};
}

int write_icons(const std::filesystem::path& dir, const char* source, const char* ico_file) {
    int driver = DETECT, mode;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    xfrt = yfrt = kAt;
    setcolor(colorfrt);
    drawfrt();
    delay(1);  // shows the frame
    for (int size : kSizes) {
        const std::filesystem::path file = icon_file(dir, std::to_string(size) + "x" + std::to_string(size), ".png");
        const std::vector<std::uint8_t> px = icon(size);
        if (!png::write_indexed_png(file.string(), size, size, px.data(), size)) return cannot_write(file);
    }
    const std::filesystem::path scalable = icon_file(dir, "scalable", ".svg");
    if (!write_text(scalable, svg())) return cannot_write(scalable);
    if (source && !write_text(source, window_icon_source())) return cannot_write(source);
    if (ico_file && !write_text(ico_file, ico())) return cannot_write(ico_file);
    closegraph();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::string(argv[1]) == "--font") {
        device::config().bitmap_fonts = {argv[2]};
        argc -= 2;
        argv += 2;
    }
    if (argc < 2 || argc > 4) {
        std::fputs("usage: tarvune_icon [--font FILE] DIR [SOURCE [ICO]]\n", stderr);
        return 2;
    }
    return device::run(
        backend, [&] { return write_icons(argv[1], argc >= 3 ? argv[2] : nullptr, argc == 4 ? argv[3] : nullptr); });
}
