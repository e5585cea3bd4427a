#pragma once

#include <deque>
#include <optional>
#include <utility>

namespace mw::test {

// The next answer a script prepared, or nothing once the script is used up.
template <typename T> std::optional<T> TakeNext(std::deque<T>& script) {
    if (script.empty())
        return std::nullopt;
    T value = std::move(script.front());
    script.pop_front();
    return value;
}

} // namespace mw::test
