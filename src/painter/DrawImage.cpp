/*
 * Renders a draw's picture into a white raster image sized to the picture's bounds, and encodes
 * images to PNG or BMP files written atomically. SaveDrawImages walks every event's draws, skips
 * those without matches, renders each at the zoom and names it after the draw's published page.
 */
#include "painter/DrawImage.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "painter/PagePrinting.h"
#include "painter/PicturePainter.h"
#include "persistence/AtomicFile.h"
#include "presentation/DrawHTML.h"
#include "presentation/DrawPictureBuilder.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace mw {

namespace {

// 96 dots per inch in the dots per metre QImage keeps.
constexpr int ScreenDotsPerMetre = 3780;
// The raster engine's coordinates and a 32-bit image's bytes stay within these.
constexpr int64_t MaxImageSide = 32767;
constexpr int64_t MaxImagePixels = int64_t{1} << 28;

QImage blankImage(int64_t width, int64_t height) {
    // Sizes are checked as 64-bit values before they are narrowed to int, so a huge zoom gives an
    // error rather than an overflowed size.
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw Error("The picture of the draw is too large for an image at this zoom.");
    // Empty bounds give a 1 by 1 image, since a zero side would make a null image and raise the
    // memory error.
    QImage image(static_cast<int>(std::max<int64_t>(width, 1)),
                 static_cast<int>(std::max<int64_t>(height, 1)), QImage::Format_RGB32);
    if (image.isNull())
        throw Error("There is not enough memory for the picture of the draw.");
    image.setDotsPerMeterX(ScreenDotsPerMetre);
    image.setDotsPerMeterY(ScreenDotsPerMetre);
    image.fill(Qt::white);
    return image;
}

} // namespace

std::string ImageExtension(ImageFormat format) {
    return format == ImageFormat::Bmp ? ".bmp" : ".png";
}

QImage DrawImage(Draw& draw, classDrawTemplate& layout, int32_t zoom) {
    // The texts are measured at the resolution they will be painted at.
    PictureSettings settings;
    settings.ZoomX = settings.ZoomY = settings.FontZoom = zoom;
    const DrawPicture picture = DrawPictureBuilder(PageFontMetrics()).Build(draw, layout, settings);

    const Rect& bounds = picture.Bounds;
    QImage image = blankImage(int64_t{bounds.Right} - bounds.Left, int64_t{bounds.Bottom} - bounds.Top);
    QPainter painter(&image);
    // Shifting by the bounds' corner puts the picture's top left at pixel 0,0: bounds from 40,10
    // to 840,610 give an 800 by 600 image.
    painter.translate(-bounds.Left, -bounds.Top);
    PicturePainter(painter).Paint(picture);
    // The painter is ended before the image is returned, so every stroke is in it.
    painter.end();
    return image;
}

void SaveImage(const QImage& image, const std::string& fileName, ImageFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded into memory first, so a failed encoding leaves any existing file
    // untouched.
    if (!image.save(&buffer, format == ImageFormat::Bmp ? "BMP" : "PNG"))
        throw Error("The image " + fileName + " could not be made.");
    WriteFileAtomically(fileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void SaveDrawImages(Tournament& tournament, const std::string& folder, ImageFormat format, int32_t zoom,
                    const std::function<void(const std::string& file)>& written) {
    const DrawPageNames pageNames = DrawPageFileNames(tournament);
    const std::string page = ".html";
    for (Event& event : tournament.Events) {
        for (Draw& draw : event.Draws) {
            if (draw.Matches.empty())
                continue;
            const std::string& pageName = pageNames.at(&draw);
            // The last five characters, the length of .html, are replaced by the extension:
            // Draw12.html becomes Draw12.png.
            const std::string name =
                pageName.substr(0, pageName.size() - page.size()) + ImageExtension(format);
            const std::string file = (std::filesystem::path(folder) / name).string();
            SaveImage(DrawImage(draw, tournament.DrawTemplate, zoom), file, format);
            written(file);
        }
    }
}

} // namespace mw
