// Start-up and shutdown of the screen.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/graphics.h"

using device::State;

namespace {

// Font files are looked for in the search path first; empty, it means the
// current directory.
std::string search_dir(const State& d) { return d.search_path.empty() ? std::string(".") : d.search_path; }

// The codes as a list of runs, "1-3 7 9-10".
std::string code_runs(const std::vector<unsigned char>& codes) {
    std::string runs;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::size_t last = i;
        while (last + 1 < codes.size() && codes[last + 1] == codes[last] + 1) ++last;
        if (!runs.empty()) runs += ' ';
        runs += std::to_string(codes[i]);
        if (last > i) runs.append(1, '-').append(std::to_string(codes[last]));
        i = last;
    }
    return runs;
}

// One line on standard error naming the codes `file` leaves blank, if any.
void report_missing_glyphs(const device::BitmapFont& font, const std::string& file) {
    if (font.missing.empty()) return;
    std::fprintf(stderr, "8x8 font %s has no glyph for codes %s; they draw blank\n", file.c_str(),
                 code_runs(font.missing).c_str());
}

// One line on standard error naming the codes `file` draws as another, if any.
void report_confused_glyphs(const device::BitmapFont& font, const std::string& file) {
    if (font.confused.empty()) return;
    std::string pairs;
    for (const auto& pair : font.confused)
        pairs += (pairs.empty() ? "" : ", ") + std::to_string(pair[0]) + " as " + std::to_string(pair[1]);
    std::fprintf(stderr, "8x8 font %s draws codes %s; they show the wrong character\n", file.c_str(), pairs.c_str());
}

bool load_font_file(State& d, const std::string& file, std::string& why) {
    if (!device::load_bitmap_font(d.bitmap, file, why)) return false;
    report_missing_glyphs(d.bitmap, file);
    report_confused_glyphs(d.bitmap, file);
    return true;
}

// The 8x8 font, then the system's copies.
bool load_fonts(State& d) {
    std::string why, first_why = "no 8x8 font file configured";
    const std::string dir = search_dir(d);
    for (const std::string& system_file : device::config().bitmap_fonts) {
        std::string local = dir + "/" + system_file.substr(system_file.find_last_of('/') + 1);
        if (load_font_file(d, local, why) || load_font_file(d, system_file, why)) return true;
        if (&system_file == &device::config().bitmap_fonts.front()) first_why = why;
    }
    d.error_text = first_why;
    d.no_bitmap_font = true;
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
    std::fill(d.fb.begin(), d.fb.end(), 0);
    d.color = WHITE;
    d.font = DEFAULT_FONT;
    d.charsize = 1;
    d.teletype_x = d.teletype_y = 0;
    d.damage.add_all();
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

int getmaxx() {
    device::use();
    return device::kWidth - 1;
}

int getmaxy() {
    device::use();
    return device::kHeight - 1;
}
