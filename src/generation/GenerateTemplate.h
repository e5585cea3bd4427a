#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// Reads the draw generation template (".kvd") named by DrawGenerateTemplate into TemplateTable and
// validates it; failures raise mw::Error with the exact message (some are empty).
void LoadGenerateTemplate(Tournament& tournament);
// Parses template text into the tournament's table (emptied first) without validating it.
void ParseGenerateTemplate(Tournament& tournament, const std::string& text);
void ValidateGenerateTemplate(const Tournament& tournament);
// The list stored for exactly this size, or an empty list.
std::vector<int32_t> LookUpTemplate(const Tournament& tournament, int32_t size);

} // namespace mw
