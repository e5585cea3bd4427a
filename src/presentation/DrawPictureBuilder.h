#pragma once

#include "presentation/DrawPicture.h"

namespace mw {

class Draw;
class FontMetrics;
class classDrawTemplate;

// Where a picture starts on its page and how large it is drawn, in percent.
struct PictureSettings {
    Point Origin;
    double ZoomX = 100;
    double ZoomY = 100;
    double FontZoom = 100;
};

// Fits a draw into the placement layout and describes its picture: the bracket or round-robin grid in
// the draw area, the ranked entries, the title, texts and images.
class DrawPictureBuilder {
public:
    explicit DrawPictureBuilder(const FontMetrics& metrics) : metrics_(metrics) {}

    // The draw keeps what its view reads back (BoxWidth, RowHeight, OriginX, OriginY and each match's
    // Display) and the layout objects their Display and TextRect; the draw's ScaleX and ScaleY are
    // only lent to the picture and put back.
    DrawPicture Build(Draw& draw, classDrawTemplate& layout, const PictureSettings& settings) const;

private:
    const FontMetrics& metrics_;
};

} // namespace mw
