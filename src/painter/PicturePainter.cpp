#include "painter/PicturePainter.h"

#include "painter/QtFontMetrics.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>
#include <variant>

namespace mw {

namespace {

QColor colourOf(Colour colour) {
    return QColor(colour.Red, colour.Green, colour.Blue);
}

QRect rectOf(const Rect& box) {
    return QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

int alignmentOf(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Centre:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A line stops at its end point instead of half a pen width past it, so brackets meet without overshoot.
QPen penOf(Colour colour, int32_t width) {
    return QPen(colourOf(colour), std::max(1, width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

void PicturePainter::Paint(const DrawPicture& picture) const {
    painter_.save();
    // Brackets stay one sharp pixel wide; only the letters are smoothed.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& primitive : picture.Primitives)
        std::visit([this](const auto& item) { Paint(item); }, primitive);
    painter_.restore();
}

void PicturePainter::Paint(const LinePrimitive& line) const {
    painter_.setPen(penOf(line.Pen, line.PenWidth));
    painter_.drawLine(line.From.X, line.From.Y, line.To.X, line.To.Y);
}

void PicturePainter::Paint(const TextPrimitive& text) const {
    if (text.Shown.empty())
        return;
    painter_.setFont(FontOf(text.Style));
    painter_.setPen(colourOf(text.Style.TextColour));
    // The box is where the text starts; a box lower than the font (a clipped score) must not cut it.
    const int flags = alignmentOf(text.Alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    painter_.drawText(rectOf(text.Box), flags, QString::fromStdString(text.Shown));
}

void PicturePainter::Paint(const RectanglePrimitive& rectangle) const {
    const QRect box = rectOf(rectangle.Box);
    if (rectangle.Fill)
        painter_.fillRect(box, colourOf(*rectangle.Fill));
    if (!rectangle.Outline)
        return;
    painter_.setPen(penOf(*rectangle.Outline, rectangle.PenWidth));
    painter_.setBrush(Qt::NoBrush);
    // QPainter's outline covers one pixel more than the box each way; the box's right and bottom are
    // outside it.
    painter_.drawRect(box.adjusted(0, 0, -1, -1));
}

void PicturePainter::Paint(const ImagePrimitive& image) const {
    const QImage bitmap = QImage::fromData(image.Bytes.data(), static_cast<int>(image.Bytes.size()), "BMP");
    if (bitmap.isNull())
        return;
    painter_.drawImage(rectOf(image.Target), bitmap);
}

} // namespace mw
