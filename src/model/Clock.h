#pragma once

#include "model/DateTime.h"

namespace mw {

// Where "now" comes from. Record constructors and timers ask the current clock, which tests replace
// with a fixed one so that defaults and time-outs are repeatable.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    static const Clock& Current();
    // The clock passed in must outlive its use; nullptr restores the system clock.
    static void SetCurrent(const Clock* clock);
};

class SystemClock : public Clock {
public:
    DateTime Now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }

private:
    DateTime now_;
};

// Installs a clock for the lifetime of the object and restores the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

} // namespace mw
