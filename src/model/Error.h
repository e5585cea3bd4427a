#pragma once

#include <stdexcept>
#include <string>

namespace mw {

// A failure that carries the exact text the user is shown.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace mw
