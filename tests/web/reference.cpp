// The headless device's side of the page test: plays the game with keys
// typed at its input waits, as the page test types them, and writes the
// screen at each wait for the page test to compare.
//   web_reference SECONDS OUTDIR KEY...   (the n-th KEY is typed at the n-th
//   input wait, named as a browser names it: "Space" is " ", "ArrowUp", "+",
//   "Alt+KeyD")
// Writes OUTDIR/wait-N.bin (640x480 colour indices) and prints one line of
// JSON: the exit status, the virtual time at each wait and the tones.
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/flow.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/web/keys.h"

namespace {

// Types a key as the page hands it over: one character as text, else a key
// by its KeyboardEvent.code, after any of "Shift+", "Control+" and "Alt+".
void type(headless::Backend& backend, const std::string& name) {
    std::string key = name == "Space" ? " " : name;
    if (key.size() == 1) {
        backend.type_at(backend.now(), std::u32string(1, char32_t(static_cast<unsigned char>(key[0]))));
        return;
    }
    pc::Held held;
    const std::pair<const char*, bool*> modifiers[] = {
        {"Shift+", &held.shift}, {"Control+", &held.ctrl}, {"Alt+", &held.alt}};
    for (const auto& [prefix, flag] : modifiers)
        if (key.rfind(prefix, 0) == 0) {
            *flag = true;
            key.erase(0, std::string(prefix).size());
        }
    if (auto stroke = web::key_stroke(key, held))
        backend.key_at(backend.now(), stroke->ascii, stroke->scan);
    else
        std::fprintf(stderr, "web_reference: unknown key %s\n", name.c_str());
}

bool write_screen(const std::vector<std::uint8_t>& screen, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(screen.data()), std::streamsize(screen.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: web_reference SECONDS OUTDIR KEY...\n");
        return 2;
    }
    const std::string out = argv[2];
    const std::vector<std::string> keys(argv + 3, argv + argc);
    headless::Backend backend;
    backend.set_start_seconds(std::stoll(argv[1]));
    backend.freeze_seconds();
    std::vector<std::uint64_t> waits;
    bool written = true;
    backend.on_wait_input([&] {
        const std::size_t n = waits.size();
        waits.push_back(backend.now());
        written = write_screen(backend.shown(), out + "/wait-" + std::to_string(n) + ".bin") && written;
        if (n < keys.size()) type(backend, keys[n]);
    });
    const int status = device::run(backend, tarvune::main);
    std::printf("{\"status\": %d, \"starved\": %s, \"waits\": [", status, backend.starved() ? "true" : "false");
    for (std::size_t i = 0; i < waits.size(); ++i) std::printf("%s%llu", i ? ", " : "", (unsigned long long)waits[i]);
    std::printf("], \"tones\": [");
    for (std::size_t i = 0; i < backend.tones().size(); ++i) std::printf("%s%u", i ? ", " : "", backend.tones()[i].hz);
    std::printf("]}\n");
    return written ? 0 : 1;
}
