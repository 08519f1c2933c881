/*
 * Learns the renderer's name by forking a child that opens a hidden GL window and writes the name
 * into a pipe. start() keeps the read end, and answer() collects the text, then kills and reaps
 * the child.
 */
#include "platform/system/gl_probe.h"

#include <SDL.h>

#include <csignal>
#include <cstring>

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sdl {

namespace {

constexpr int kProbeTimeoutMs = 5000;

// In the child: report the renderer's name on `fd`.
[[noreturn]] void report_renderer(int fd) {
    // The child ends by itself, whoever waits for it: a display may never answer.
    signal(SIGALRM, SIG_DFL);
    // Comes to 6 seconds, one more than a single poll in answer() waits.
    alarm(kProbeTimeoutMs / 1000 + 1);
    // Stays empty if any step below fails, so the parent reads end of file and no name.
    const char* name = "";
    SDL_Window* window = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window && SDL_GL_CreateContext(window)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* renderer = get_string ? get_string(0x1F01) : nullptr;  // GL_RENDERER
        if (renderer) name = reinterpret_cast<const char*>(renderer);
    }
    ssize_t written = write(fd, name, std::strlen(name));
    // Leaves without running the exit handlers inherited from the parent.
    _exit(written < 0);
}

}  // namespace

bool has_gpu_device() {
    if (access("/dev/nvidiactl", R_OK | W_OK) == 0) return true;
    DIR* dri = opendir("/dev/dri");
    if (!dri) return false;
    bool found = false;
    while (dirent* entry = readdir(dri)) {
        const std::string node = std::string("/dev/dri/") + entry->d_name;
        if ((std::strncmp(entry->d_name, "renderD", 7) == 0 || std::strncmp(entry->d_name, "card", 4) == 0) &&
            access(node.c_str(), R_OK | W_OK) == 0)
            found = true;
    }
    closedir(dri);
    return found;
}

void RendererProbe::start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    child_ = fork();
    if (child_ == 0) {
        close(fds[0]);
        report_renderer(fds[1]);
    }
    // The parent's own write end must go, or read() in answer() would never see end of file.
    close(fds[1]);
    fd_ = fds[0];
}

std::string RendererProbe::answer() {
    std::string name;
    if (child_ > 0) {
        pollfd readable{fd_, POLLIN, 0};
        char buffer[256];
        ssize_t n;
        // Reads until the child closes its end, as the name may come in pieces; the timeout
        // applies to each wait afresh.
        while (poll(&readable, 1, kProbeTimeoutMs) > 0 && (n = read(fd_, buffer, sizeof buffer)) > 0)
            name.append(buffer, std::size_t(n));
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
    // A second call, such as the destructor's, then finds no child and no descriptor.
    child_ = fd_ = -1;
    return name;
}

bool is_software_renderer(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace sdl
