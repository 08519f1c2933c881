// Start-up and shutdown of the screen.
#include <string>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace {

// Font files are looked for in the search path first; empty, it means the
// current directory.
std::string search_dir(const State& d) { return d.search_path.empty() ? std::string(".") : d.search_path; }

// The 8x8 font, then the system's copies.
bool load_fonts(State& d) {
    std::string why, first_why = "no 8x8 font file configured";
    const std::string dir = search_dir(d);
    for (const std::string& system_file : device::config().bitmap_fonts) {
        std::string local = dir + "/" + system_file.substr(system_file.find_last_of('/') + 1);
        if (device::load_bitmap_font(d.bitmap, local, why)) return true;
        if (device::load_bitmap_font(d.bitmap, system_file, why)) return true;
        if (&system_file == &device::config().bitmap_fonts.front()) first_why = why;
    }
    d.error_text = first_why;
    return false;
}

// The stroked font, then the system's font directories. Without it font 4
// is drawn in the bitmap font, and nothing is reported.
void load_stroke_font(State& d) {
    const char kFile[] = "/gothiceng.jhf";
    if (device::load_stroke_font(d.stroke, search_dir(d) + kFile)) return;
    for (const std::string& dir : device::config().stroke_font_dirs)
        if (device::load_stroke_font(d.stroke, dir + kFile)) return;
}

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    State& d = device::use();
    d.search_path = pathtodriver ? pathtodriver : "";
    if (d.open) {
        d.result = grOk;
        return;
    }
    if (*graphdriver != DETECT) {
        d.result = grNotDetected;
        d.error_text = "only the detected 640x480 16-colour mode is available";
        return;
    }
    if (!load_fonts(d)) {
        d.result = grFileNotFound;
        return;
    }
    load_stroke_font(d);
    std::string why;
    if (!d.backend->open(why)) {
        d.result = grNotDetected;
        d.error_text = why;
        return;
    }
    *graphdriver = 9;  // VGA
    *graphmode = 2;    // 640x480, 16 colours
    d.open = true;
    d.result = grOk;
    d.fb.fill(0);
    d.color = WHITE;
    d.font = DEFAULT_FONT;
    d.charsize = 1;
    d.teletype_x = d.teletype_y = 0;
    d.dirty = true;
    device::yield(d);
}

int graphresult() {
    State& d = device::use();
    int result = d.result;
    d.result = grOk;
    return result;
}

const char* grapherrormsg(int errorcode) {
    State& d = device::use();
    switch (errorcode) {
    case grOk:
        return "No error";
    case grNoInitGraph:
        return "Graphics not initialized";
    default:
        break;
    }
    if (!d.error_text.empty()) return d.error_text.c_str();
    return errorcode == grFileNotFound ? "Device driver file not found" : "Graphics hardware not detected";
}

void closegraph() {
    State& d = device::use();
    if (!d.open) return;
    d.open = false;
    d.backend->close();
}

int getmaxx() { return device::kWidth - 1; }
int getmaxy() { return device::kHeight - 1; }
