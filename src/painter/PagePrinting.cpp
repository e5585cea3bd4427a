#include "painter/PagePrinting.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "painter/PicturePainter.h"
#include "painter/QtFontMetrics.h"
#include "persistence/AtomicFile.h"
#include "presentation/DrawPictureBuilder.h"
#include "publishing/TablePrintout.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace mw {

namespace {

constexpr int PageDotsPerInch = 96;
constexpr int DotsPerMetre = 3780;

QPageLayout::Orientation orientationOf(const PageGeometry& page) {
    return page.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

DrawPicture buildDraw(Draw& draw, classDrawTemplate& layout, double zoom) {
    PictureSettings settings;
    settings.ZoomX = settings.ZoomY = settings.FontZoom = zoom;
    return DrawPictureBuilder(PageFontMetrics()).Build(draw, layout, settings);
}

PrintedPage drawPage(Draw& draw, classDrawTemplate& layout) {
    const DrawPicture whole = buildDraw(draw, layout, 100);
    const int32_t width = std::max(1, whole.Bounds.Right - whole.Bounds.Left);
    const int32_t height = std::max(1, whole.Bounds.Bottom - whole.Bounds.Top);
    PrintedPage page;
    page.Geometry = width > height ? PageGeometry::A4Landscape() : PageGeometry::A4Portrait();
    const int32_t across = page.Geometry.Width - 2 * page.Geometry.Margin;
    const int32_t down = page.Geometry.Height - 2 * page.Geometry.Margin;
    const double zoom = std::min({100.0, 100.0 * across / width, 100.0 * down / height});
    // Built again at the zoom rather than scaled, so the text is set at its printed size.
    page.Picture = zoom < 100 ? buildDraw(draw, layout, zoom) : whole;
    page.Origin = {page.Geometry.Margin - page.Picture.Bounds.Left,
                   page.Geometry.Margin - page.Picture.Bounds.Top};
    return page;
}

} // namespace

const FontMetrics& PageFontMetrics() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(DotsPerMetre);
        image.setDotsPerMeterY(DotsPerMetre);
        return image;
    }();
    static const QtFontMetrics metrics(device);
    return metrics;
}

void PreparePageDevice(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages) {
    const PageGeometry first = pages.empty() ? PageGeometry::A4Portrait() : pages.front().Geometry;
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(first), QMarginsF(0, 0, 0, 0)));
}

void PaintPages(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages) {
    QPainter painter;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PrintedPage& page = pages[i];
        if (i > 0) {
            device.setPageOrientation(orientationOf(page.Geometry));
            device.newPage();
        } else if (!painter.begin(&device)) {
            throw Error("The pages could not be started.");
        }
        painter.save();
        painter.translate(page.Origin.X, page.Origin.Y);
        PicturePainter(painter).Paint(page.Picture);
        painter.restore();
    }
    if (painter.isActive())
        painter.end();
}

void WritePdf(const std::string& fileName, const std::string& title, const std::vector<PrintedPage>& pages) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PageDotsPerInch);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator("Matchwright");
        PreparePageDevice(writer, pages);
        PaintPages(writer, pages);
    }
    if (bytes.isEmpty())
        throw Error("The PDF " + fileName + " could not be made.");
    WriteFileAtomically(fileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::vector<PrintedPage> TablePages(const PrintedTable& table, const std::string& printed) {
    const PageGeometry geometry = PageFor(table, PageFontMetrics());
    std::vector<PrintedPage> pages;
    for (DrawPicture& picture : LayoutTablePages(table, geometry, PageFontMetrics(), printed))
        pages.push_back({std::move(picture), geometry, {}});
    return pages;
}

std::vector<PrintedPage> DrawPages(Tournament& tournament, int32_t eventID) {
    std::vector<PrintedPage> pages;
    for (Event& event : tournament.Events) {
        if (eventID != 0 && event.EventID != eventID)
            continue;
        for (Draw& draw : event.Draws) {
            if (!draw.Matches.empty())
                pages.push_back(drawPage(draw, tournament.DrawTemplate));
        }
    }
    return pages;
}

} // namespace mw
