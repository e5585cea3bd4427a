/*
 * Checks that PicturePainter puts each primitive of a DrawPicture where the picture places it. The
 * helpers encode a one-colour BMP in memory, paint a picture through a QPainter onto a white 100
 * by 100 canvas, and read pixels back as Colour values. The tests then compare single probe
 * pixels, or whole boxes against white.
 */
#include "painter/PicturePainter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace mw {
namespace {

constexpr Colour Red{255, 0, 0};
constexpr Colour Green{0, 160, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};

// A 2 by 2 image is enough because the painted bitmap is stretched over its target box, as the
// yellow probes at 41 and 58 inside the target from 40 to 60 show.
std::vector<uint8_t> bitmapBytes(Colour colour) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(QColor(colour.Red, colour.Green, colour.Blue));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

QImage painted(const DrawPicture& picture) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PicturePainter(painter).Paint(picture);
    // Ending the painting before the image is returned leaves every primitive drawn on it and
    // frees the image from the painter.
    painter.end();
    return image;
}

Colour at(const QImage& image, int x, int y) {
    const QColor pixel = image.pixelColor(x, y);
    return {static_cast<uint8_t>(pixel.red()), static_cast<uint8_t>(pixel.green()),
            static_cast<uint8_t>(pixel.blue())};
}

// True when every pixel of the box is white, counting Left and Top but not Right and Bottom; an
// empty box counts as blank.
bool blank(const QImage& image, const Rect& box) {
    for (int y = box.Top; y < box.Bottom; ++y) {
        for (int x = box.Left; x < box.Right; ++x) {
            if (at(image, x, y) != WhiteColour)
                return false;
        }
    }
    return true;
}

TEST(PicturePainterTest, EachPrimitiveLandsWhereThePictureSays) {
    DrawPicture picture;
    picture.Primitives.emplace_back(RectanglePrimitive{{10, 10, 30, 30}, Blue, Red, 1});
    picture.Primitives.emplace_back(LinePrimitive{{40, 5}, {90, 5}, Green, 3});
    picture.AddImage({40, 40, 60, 60}, bitmapBytes(Yellow));

    const QImage image = painted(picture);
    // The probes at x = 29 and 30 fix the rectangle's right edge as the last pixel before Right.
    // The probes at y = 4 and 6 show that the line of width 3 spreads past y = 5 on both sides.
    const struct {
        int x, y;
        Colour expected;
        const char* what;
    } probes[] = {
        {20, 20, Red, "inside the rectangle"},
        {10, 20, Blue, "its left edge"},
        {29, 20, Blue, "its right edge, the last pixel of the box"},
        {30, 20, WhiteColour, "just right of the box"},
        {60, 4, Green, "a wide line, above its middle"},
        {60, 6, Green, "a wide line, below its middle"},
        {60, 9, WhiteColour, "clear of the line"},
        {41, 41, Yellow, "the bitmap stretched over its target"},
        {58, 58, Yellow, "the far corner of the target"},
        {61, 50, WhiteColour, "beside the target"},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(at(image, probe.x, probe.y), probe.expected) << probe.what;
}

TEST(PicturePainterTest, TextsShowTheirFittedWordsAndBrokenBitmapsNothing) {
    TextStyle style;
    style.Size = 20;
    DrawPicture picture;
    picture.AddText({{5, 5, 60, 40}, style, TextAlignment::Left, "Wide", "W"});
    // Too narrow for even the ellipsis: the whole text must not be written in its place.
    picture.AddText({{5, 60, 40, 95}, style, TextAlignment::Left, "Wide", ""});
    // Only the two signature bytes and two zeros, which cannot be decoded as a bitmap; the blank
    // lower half shows that such an image paints nothing.
    picture.AddImage({60, 60, 90, 90}, {'B', 'M', 0, 0});

    const QImage image = painted(picture);
    EXPECT_FALSE(blank(image, {5, 5, 60, 40}));
    EXPECT_TRUE(blank(image, {0, 50, 100, 100}));
}

} // namespace
} // namespace mw
