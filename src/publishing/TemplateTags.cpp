#include "publishing/TemplateTags.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace mw {

namespace {

constexpr std::string_view TagOpen = "<#";

bool IsTagName(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace

std::string FillTags(const std::string& text, const TagValue& value) {
    std::string out;
    size_t from = 0;
    for (size_t open = text.find(TagOpen); open != std::string::npos; open = text.find(TagOpen, from)) {
        const size_t close = text.find('>', open + TagOpen.size());
        if (close == std::string::npos)
            break;
        const std::string name = text.substr(open + TagOpen.size(), close - open - TagOpen.size());
        out.append(text, from, open - from);
        if (IsTagName(name)) {
            out += value(name);
            from = close + 1;
        } else {
            // A "<#" that starts no tag is text, and the search goes on right after it: a tag between it
            // and the next ">" ("<#<#TITLE>") is still a tag.
            out += TagOpen;
            from = open + TagOpen.size();
        }
    }
    out.append(text, from);
    return out;
}

} // namespace mw
