/*
 * Runs the body on one POSIX thread at a time; thread_ owns a heap-allocated pthread_t from a
 * successful start until join frees it.
 */
#include "host/game_thread.h"

#include <pthread.h>

#include <system_error>

namespace host {

namespace {

void* run(void* body) {
    (*static_cast<std::function<void()>*>(body))();
    return nullptr;
}

}  // namespace

void GameThread::start(std::function<void()> body, std::size_t stack_bytes) {
    // An earlier thread may still be executing body_, so it must end before body_ is replaced.
    join();
    body_ = std::move(body);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // A size the system refuses (below its minimum) leaves its default.
    pthread_attr_setstacksize(&attr, stack_bytes);
    auto* thread = new pthread_t;
    const int error = pthread_create(thread, &attr, run, &body_);
    pthread_attr_destroy(&attr);
    // thread_ is still null here, so a later join returns at once.
    if (error) {
        delete thread;
        throw std::system_error(error, std::generic_category(), "the game's thread");
    }
    thread_ = thread;
}

void GameThread::join() {
    if (!thread_) return;
    auto* thread = static_cast<pthread_t*>(thread_);
    pthread_join(*thread, nullptr);
    delete thread;
    thread_ = nullptr;
}

}  // namespace host
