/*
 * Lock stores the typed password; Unlock succeeds only while locked and given that exact text,
 * then clears it.
 */
#include "model/LockDown.h"

namespace mw {

void LockDown::Lock(std::string password) {
    LockDownPassword = std::move(password);
    locked_ = true;
}

bool LockDown::Unlock(const std::string& text) {
    if (!locked_ || text != LockDownPassword)
        return false;
    locked_ = false;
    LockDownPassword.clear();
    return true;
}

} // namespace mw
