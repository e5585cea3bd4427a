#pragma once

#include <functional>
#include <thread>

namespace mw {

// While it lives, an interrupt (Ctrl+C) or a termination request ends the tool only after what it has
// made on disk for a moment is removed: the temporary copy of a file being saved, a site being built or
// uploaded. The terminal gets its echo back (a password prompt turns it off), and the process then ends
// by the signal, as it would have. Made first thing in main, before any other thread starts.
class InterruptCleanup {
public:
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;
};

// A command that runs until it is told to stop (serve) takes the interrupt itself: while a handler is
// set, an interrupt or a termination request calls it, on the watching thread, instead of ending the
// tool. Null gives the interrupt back its usual effect.
void SetInterruptHandler(std::function<void()> handler);

} // namespace mw
