#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

namespace mw {

class Draw;
class Tournament;
class classDrawTemplate;

enum class ImageFormat { Png, Bmp };

// The extension of an image file in the format, with its dot.
std::string ImageExtension(ImageFormat format);

// The draw's picture fitted into the layout, on white, cut to the picture's Bounds. The zoom (percent)
// grows the boxes and the fonts together. Images are 96 dots per inch, so points are the screen's.
// Raises mw::Error when the picture is too large to hold as an image.
QImage DrawImage(Draw& draw, classDrawTemplate& layout, int32_t zoom = 100);

// Writes the image in the format, replacing the file only once the new one is whole. Raises mw::Error
// with the reason.
void SaveImage(const QImage& image, const std::string& fileName, ImageFormat format);

// One picture of every draw that has matches into the folder, named as the draw's published page with
// the image's extension; told each file once it is written. Raises mw::Error with the reason.
void SaveDrawImages(Tournament& tournament, const std::string& folder, ImageFormat format, int32_t zoom,
                    const std::function<void(const std::string& file)>& written);

} // namespace mw
