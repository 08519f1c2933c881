/*
 * Runs the body on one Windows thread at a time, its handle kept in thread_ from start to join.
 */
#include "host/game_thread.h"

#include <process.h>
#include <windows.h>

#include <cerrno>
#include <system_error>

namespace host {

namespace {

unsigned __stdcall run(void* body) {
    (*static_cast<std::function<void()>*>(body))();
    return 0;
}

}  // namespace

void GameThread::start(std::function<void()> body, std::size_t stack_bytes) {
    join();
    // The new thread gets this member's address, so the callable outlives start's own parameter.
    body_ = std::move(body);
    // The size reserved, committed as the stack grows.
    const auto thread =
        _beginthreadex(nullptr, unsigned(stack_bytes), run, &body_, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) throw std::system_error(errno, std::generic_category(), "the game's thread");
    thread_ = reinterpret_cast<HANDLE>(thread);
}

void GameThread::join() {
    if (!thread_) return;
    WaitForSingleObject(thread_, INFINITE);
    // A handle from _beginthreadex stays open after its thread ends until closed here.
    CloseHandle(thread_);
    thread_ = nullptr;
}

}  // namespace host
