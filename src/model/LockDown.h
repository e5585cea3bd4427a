#pragma once

#include <string>

namespace mw {

// The lock-down of the main window with a password typed at that moment. It belongs to the window,
// not to the tournament, so it survives a tournament being replaced; the password is never saved.
class LockDown {
public:
    bool IsLocked() const { return locked_; }
    void Lock(std::string password);
    // Unlocks when the text is the lock-down password; false leaves the window locked.
    bool Unlock(const std::string& text);

private:
    bool locked_ = false;
    std::string LockDownPassword;
};

} // namespace mw
