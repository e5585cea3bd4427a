#pragma once

#include "model/ChangeNotice.h"

#include <ostream>

namespace mw {

// GoogleTest prints a notice in failure messages as its text.
inline void PrintTo(const ChangeNotice& notice, std::ostream* out) {
    *out << notice.Text();
}

} // namespace mw
