#pragma once

#include <string>
#include <string_view>

namespace mw {

// Every text that comes from the tournament goes through this before it reaches a page: "&", "<",
// ">", '"' and "'" become entities, so a player named "<script>" shows as text, also inside an
// attribute value.
std::string EscapeHtml(std::string_view text);

// A name built from tournament, event and draw names that is safe as one file name in the chosen
// folder: path separators ("/" and "\"), control characters, the characters that are unsafe in a
// file name on common systems (: * ? " < > |) or in a link to the page (# %) and the bidirectional
// text controls (U+202A to U+202E, U+2066 to U+2069, which could show "lmth.exe" as "exe.html") are
// replaced by "_", and an empty name or one that starts with "." gets a leading "_", so no name can
// leave the folder, hide itself or disguise its extension.
std::string SafeFileName(std::string_view name);

// The longest start of the text of at most maxBytes bytes that does not split a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

// The name as systems that ignore case compare it: two names with the same key are one file there.
// Letters are folded through the C library's Unicode tables; bytes that are not UTF-8 stay distinct.
std::wstring FileNameKey(std::string_view name);

} // namespace mw
