#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace mw::fuzz {

// The web template fuzzer's input: the templates of a set in this order, then a text that the
// tournament's names take up, each part ended by a NUL byte but the last. A template the input does not
// reach is missing from the set.
inline constexpr std::array<const char*, 13> WebTemplateNames = {
    "template-index.html",         "template-info.html",         "template-draws.html",
    "template-venues.html",        "template-costs.html",        "template-registration.html",
    "template-reports.html",       "template-report.html",       "template-registrationbutton.html",
    "template-costsbutton.html",   "template-venuesbutton.html", "template-drawsbutton.html",
    "template-reportsbutton.html",
};
inline constexpr char WebPartSeparator = '\0';

// The input's parts between the separators, all of them.
inline std::vector<std::string_view> WebInputParts(std::string_view input) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t end = input.find(WebPartSeparator, from);
        parts.push_back(
            input.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos)
            return parts;
        from = end + 1;
    }
}

} // namespace mw::fuzz
