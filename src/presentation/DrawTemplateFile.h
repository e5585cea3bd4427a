#pragma once

#include <string>
#include <string_view>

namespace mw {

class Tournament;
class classDrawTemplate;

// The draw placement layout file (".TDT"): one zlib stream (level 9) of the layout version, the object
// count and each object's record, the image of an image object kept as a Windows bitmap stream.

// The file's bytes for the layout. Raises mw::Error when an image object holds no valid bitmap stream or
// the compression fails.
std::string LayoutFileBytes(const classDrawTemplate& layout);

// Replaces the layout's objects with those of the file's bytes. Returns "" or "Error loading file: " +
// the reason; damaged bytes keep the objects read before the damage.
std::string LoadFromBytes(classDrawTemplate& layout, std::string_view fileBytes);

// Writes the layout to a temporary file beside the target and renames it over the target, so a failed
// save leaves the previous layout as it was. Returns "" or "Error saving file: " + the reason.
std::string SaveToFile(const classDrawTemplate& layout, const std::string& fileName);

// Replaces the layout's objects with those of the file. Returns "" or "Error loading file: " + the
// reason; a damaged file keeps the objects read before the damage. A file that cannot be opened leaves
// the layout untouched.
std::string LoadFromFile(classDrawTemplate& layout, const std::string& fileName);

// Locates the file named by DrawPlacementTemplate and loads it into the tournament's DrawTemplate,
// which starts over as a new layout. A failure is added to LoadErrors and raised as mw::Error.
void LoadPlacementTemplate(Tournament& tournament);

} // namespace mw
