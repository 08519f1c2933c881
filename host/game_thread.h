// The game's own thread, with a stack of the size asked for: a platform's
// default may be smaller than the game needs (musl's 128 KiB, a console's
// less) or far larger.
#pragma once

#include "host/layer.h"

#include <cstddef>
#include <functional>

namespace host {

class GameThread {
public:
    GameThread() = default;
    // Waits for a thread still running.
    ~GameThread() { join(); }
    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    // Runs `body` on a new thread with a stack of `stack_bytes`; throws
    // std::system_error when the system gives none, as std::thread does.
    void start(std::function<void()> body, std::size_t stack_bytes);
    // Whether a thread was started and not yet waited for.
    bool joinable() const { return thread_ != nullptr; }
    // Waits for the thread's end.
    void join();

private:
    std::function<void()> body_;
    void* thread_ = nullptr;  // the system's thread, as its file keeps it
};

}  // namespace host
