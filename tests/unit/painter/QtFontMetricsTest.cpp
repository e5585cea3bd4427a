#include "painter/QtFontMetrics.h"

#include <QFontDatabase>
#include <QImage>

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(QtFontMetricsTest, LongerTextsAndBiggerSizesMeasureLarger) {
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    const QtFontMetrics metrics(screen);
    TextStyle small;
    TextStyle big = small;
    big.Size = 20;

    EXPECT_GT(metrics.TextWidth(small, "Bob Ray & Cy Dunn"), metrics.TextWidth(small, "Bob Ray"));
    EXPECT_GT(metrics.TextWidth(small, "Bob Ray"), 0);
    EXPECT_GT(metrics.TextWidth(big, "Bob Ray"), metrics.TextWidth(small, "Bob Ray"));
    EXPECT_GT(metrics.TextHeight(big), metrics.TextHeight(small));
    // 10 points at 96 dots per inch are about 13 pixels; a line of them a little more.
    EXPECT_GE(metrics.TextHeight(small), 13);
    EXPECT_LE(metrics.TextHeight(small), 20);
}

TEST(QtFontMetricsTest, TimesNewRomanIsWrittenInTheInstalledSerifFace) {
    TextStyle style;
    style.Bold = true;
    style.Underline = true;
    const QFont font = FontOf(style);
    // The setup script installs Liberation Serif, the face with Times New Roman's measures.
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Serif"));
    EXPECT_EQ(font.family(), "Liberation Serif");
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());

    style.Face = "DejaVu Sans";
    EXPECT_EQ(FontOf(style).family(), "DejaVu Sans");
}

} // namespace
} // namespace mw
