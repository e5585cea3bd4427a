#pragma once

#include "presentation/DrawPicture.h"

class QPainter;

namespace mw {

// Paints a draw's picture with a QPainter in the picture's own pixels; where they land (the
// translation, a zoom, the page) is the painter's transform, set by the caller.
class PicturePainter {
public:
    explicit PicturePainter(QPainter& painter) : painter_(painter) {}

    void Paint(const DrawPicture& picture) const;

    void Paint(const LinePrimitive& line) const;
    void Paint(const TextPrimitive& text) const;
    void Paint(const RectanglePrimitive& rectangle) const;
    // A picture whose bytes are no bitmap is left out, as a missing picture would be.
    void Paint(const ImagePrimitive& image) const;

private:
    QPainter& painter_;
};

} // namespace mw
