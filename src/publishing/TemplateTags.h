#pragma once

#include <functional>
#include <string>

namespace mw {

// What a tag of a web template stands for, by the tag's name ("TITLE" for "<#TITLE>").
using TagValue = std::function<std::string(const std::string& tag)>;

// The tag engine of the web template sets: every "<#NAME>" whose NAME is letters, digits and "_" is
// replaced by value(NAME), in one pass, so a value is never searched for tags again. Everything else,
// also a "<#" that starts no tag, stays as it is written.
std::string FillTags(const std::string& text, const TagValue& value);

} // namespace mw
