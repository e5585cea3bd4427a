/*
 * Turns a text style into a QFont and measures text with that font against a paint device, so
 * widths and heights come from the same font and resolution the painter later uses. The serif face
 * that stands in for "Times New Roman" is looked up once per process and reused by every later
 * FontOf call.
 */
#include "painter/QtFontMetrics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace mw {

namespace {

// Looked up once: the installed fonts do not change while the program runs.
QString installedSerifFace() {
    // The initialiser of this static local runs on the first call only; every later call returns
    // the stored name.
    static const QString face = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"Liberation Serif", "DejaVu Serif"}) {
            if (installed.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
        QFont serif;
        serif.setStyleHint(QFont::Serif);
        return serif.defaultFamily();
    }();
    return face;
}

} // namespace

QFont FontOf(const TextStyle& style) {
    QFont font;
    if (style.Face == "Times New Roman") {
        font.setFamily(installedSerifFace());
        font.setStyleHint(QFont::Serif);
    } else {
        font.setFamily(QString::fromStdString(style.Face));
    }
    // A style size of 0 or less is painted and measured at 1 point.
    font.setPointSize(std::max(1, style.Size));
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    return font;
}

int32_t QtFontMetrics::TextWidth(const TextStyle& style, const std::string& text) const {
    // The advance is in the device's pixels, so the same style measures wider on a device of
    // higher resolution.
    return QFontMetrics(FontOf(style), &device_).horizontalAdvance(QString::fromStdString(text));
}

int32_t QtFontMetrics::TextHeight(const TextStyle& style) const {
    return QFontMetrics(FontOf(style), &device_).height();
}

} // namespace mw
