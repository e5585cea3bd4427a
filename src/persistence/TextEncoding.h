#pragma once

#include <string>
#include <string_view>

namespace mw {

bool IsValidUtf8(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);
// Text of the tournament file: valid UTF-8 as it is, anything else decoded as Windows-1252 so that
// files of older versions keep their accents.
std::string DecodeFileText(std::string_view text);

} // namespace mw
