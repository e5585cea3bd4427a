#pragma once

#include "model/Progress.h"

#include <string>
#include <vector>

namespace mw::test {

// A progress window that remembers what it was told.
class RecordingProgress : public Progress {
public:
    void SetMaximum(int steps) override { Maximum = steps; }
    void Step() override { ++Steps; }
    void SetStatus(const std::string& text) override { Statuses.push_back(text); }
    void ProcessEvents() override { ++EventRounds; }
    // Cancel is pressed once this many steps were taken (never while negative).
    bool Cancelled() const override { return CancelAfter >= 0 && Steps >= CancelAfter; }

    int Maximum = -1;
    int Steps = 0;
    int EventRounds = 0;
    int CancelAfter = -1;
    std::vector<std::string> Statuses;
};

} // namespace mw::test
