/*
 * Keeps a process-wide pointer to the clock that DateTime::Now asks, falling back to a system
 * clock built on first use when the pointer is null. ScopedClock swaps the pointer for one scope
 * and restores the old one, so nested scopes unwind in reverse order.
 */
#include "model/Clock.h"

#include <chrono>
#include <ctime>

namespace mw {

namespace {
const Clock* currentClock = nullptr;

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}
} // namespace

const Clock& Clock::Current() {
    return currentClock ? *currentClock : systemClock();
}

void Clock::SetCurrent(const Clock* clock) {
    currentClock = clock;
}

DateTime SystemClock::Now() const {
    // Local wall-clock time, as the organiser reads it on the hall's clock.
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds are taken modulo 60 so that a leap second of 60 still passes FromCalendar's time
    // check.
    return DateTime::FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec % 60, static_cast<int>(ms % 1000));
}

ScopedClock::ScopedClock(const Clock& clock) : previous_(currentClock) {
    Clock::SetCurrent(&clock);
}

ScopedClock::~ScopedClock() {
    Clock::SetCurrent(previous_);
}

} // namespace mw
