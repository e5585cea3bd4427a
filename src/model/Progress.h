#pragma once

#include <string>

namespace mw {

// How long operations report how far they are and learn that the user pressed Cancel. The window
// implements it with its progress dialog; every method does nothing unless overridden.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetMaximum(int /*steps*/) {}
    virtual void Step() {}
    virtual void SetStatus(const std::string& /*text*/) {}
    // Lets the user interface handle pending events between steps.
    virtual void ProcessEvents() {}
    virtual bool Cancelled() const { return false; }
};

} // namespace mw
