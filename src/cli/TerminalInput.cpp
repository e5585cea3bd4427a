/*
 * Reads a line such as a password from standard input with the terminal's echo off. The EchoOff
 * guard restores the saved settings on every return from ReadLineUnechoed.
 */
#include "cli/TerminalInput.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace mw {

namespace {

// Switches the terminal's echo off for as long as it lives.
class EchoOff {
public:
    // When tcgetattr fails, for example because input is not a terminal, nothing is changed and
    // nothing is restored. TCSAFLUSH drops input typed before the switch.
    EchoOff() : active_(::tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_)
            return;
        termios silent = saved_;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    ~EchoOff() {
        if (active_)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_;
};

} // namespace

bool InputIsTerminal() {
    return ::isatty(STDIN_FILENO) != 0;
}

std::optional<std::string> ReadLineUnechoed() {
    const EchoOff echoOff;
    std::string typed;
    if (!std::getline(std::cin, typed))
        return std::nullopt;
    return typed;
}

} // namespace mw
