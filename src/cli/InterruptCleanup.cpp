#include "cli/InterruptCleanup.h"

#include "persistence/TemporaryFiles.h"

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace mw {

namespace {

sigset_t handledSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

void restoreEcho() {
    termios terminal{};
    if (::tcgetattr(STDIN_FILENO, &terminal) != 0 || (terminal.c_lflag & ECHO) != 0)
        return;
    terminal.c_lflag |= ECHO;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal);
}

std::mutex handlerMutex;
std::function<void()> interruptHandler;

std::function<void()> currentHandler() {
    const std::lock_guard lock(handlerMutex);
    return interruptHandler;
}

// The signals are taken by this thread with sigwait, so the cleanup runs as ordinary code rather than
// inside a signal handler, where removing folders would not be safe.
void watch() {
    const sigset_t signals = handledSignals();
    int received = 0;
    for (;;) {
        if (::sigwait(&signals, &received) != 0)
            return;
        const std::function<void()> handler = currentHandler();
        if (!handler)
            break;
        handler();
    }
    RemoveClaimedTemporaries();
    restoreEcho();
    std::signal(received, SIG_DFL);
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    ::raise(received);
}

} // namespace

void SetInterruptHandler(std::function<void()> handler) {
    const std::lock_guard lock(handlerMutex);
    interruptHandler = std::move(handler);
}

InterruptCleanup::InterruptCleanup() {
    const sigset_t signals = handledSignals();
    // Blocked in this thread and every thread started after it, so that only the watcher receives them.
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(watch).detach();
}

InterruptCleanup::~InterruptCleanup() {
    const sigset_t signals = handledSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

} // namespace mw
