#pragma once

#include <string>
#include <string_view>

namespace mw {

// Every text that comes from the tournament goes through this before it reaches a page: "&", "<",
// ">", '"' and "'" become entities, so a player named "<script>" shows as text, also inside an
// attribute value.
std::string EscapeHtml(std::string_view text);

// A name built from tournament, event and draw names that is safe as one file name in the chosen
// folder: path separators ("/" and "\"), control characters and the characters that are unsafe in a
// file name on common systems (: * ? " < > |) or in a link to the page (# %) are replaced by "_", and
// an empty name or one that starts with "." gets a leading "_", so no name can leave the folder or
// hide itself.
std::string SafeFileName(std::string_view name);

} // namespace mw
