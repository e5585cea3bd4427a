#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace mw {

struct ImagesOptions {
    // "png" or "bmp".
    std::string Format = "png";
    // In percent: the boxes and the fonts grow together.
    int32_t Zoom = 100;
};

// Writes the picture of every draw that has matches into the folder (made when missing), one image
// each, named as the draw's page but with the image's extension, and lists every file written. The
// pictures are painted on Qt's offscreen platform, so no display is needed; a build without Qt
// refuses.
int ImagesCommand(const std::string& fileName, const std::string& folder, const ImagesOptions& options,
                  std::ostream& out, std::ostream& err);

} // namespace mw
