#include "program/process.h"

#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <csignal>
#include <cstdio>

#include "platform/host.h"
#include "platform/win32/system.h"

namespace program {
namespace {

// Windows ends the process as soon as the handler of a closing console
// returns: this one waits, and the game's end ends the process.
BOOL WINAPI console_event(DWORD event) {
    std::raise(SIGTERM);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
    return TRUE;
}

bool goes_somewhere(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h && h != INVALID_HANDLE_VALUE;
}

// A program of the desktop has no console of its own; started from one, its
// messages go there, unless they already go to a file or a pipe.
void use_parent_console() {
    const bool out = goes_somewhere(STD_OUTPUT_HANDLE), err = goes_somewhere(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

void prepare_process() {
    use_parent_console();
    // Lines end in \n alone, as on every other system: what a script reads
    // of the game is the same everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleCtrlHandler(console_event, TRUE);
}

void locate_fonts() {
    std::wstring file(MAX_PATH, L'\0');
    DWORD n;
    while ((n = GetModuleFileNameW(nullptr, file.data(), DWORD(file.size()))) == file.size())
        file.resize(file.size() * 2);
    file.resize(n);
    const std::string folder = windows::utf8(file.substr(0, file.find_last_of(L"\\/")));
    device::Config& config = device::config();
    for (std::string& font : config.bitmap_fonts) font = folder + "\\" + font.substr(font.find_last_of('/') + 1);
    config.stroke_font_dirs = {folder};
}

std::string missing_font_hint(const std::string& file) {
    return file + " comes with the game: unpack the whole zip file into one folder";
}

std::vector<std::string> command_line(int, char*[]) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> line;
    for (int i = 0; i < count; ++i) line.push_back(windows::utf8(words[i]));
    LocalFree(words);
    return line;
}

}  // namespace program
