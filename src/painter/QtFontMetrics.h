#pragma once

#include "presentation/FontMetrics.h"

#include <QFont>

class QPaintDevice;

namespace mw {

// The installed font a text style is written in: "Times New Roman" becomes the serif face that is
// installed (Liberation Serif, then DejaVu Serif, else Qt's default serif); the size is in points.
// Fonts, like the metrics below, need a QGuiApplication.
QFont FontOf(const TextStyle& style);

// Text sizes measured with Qt at the resolution of the device the picture is painted on, so the
// picture's geometry matches what the painter writes.
class QtFontMetrics : public FontMetrics {
public:
    explicit QtFontMetrics(const QPaintDevice& device) : device_(device) {}

    int32_t TextWidth(const TextStyle& style, const std::string& text) const override;
    int32_t TextHeight(const TextStyle& style) const override;

private:
    const QPaintDevice& device_;
};

} // namespace mw
