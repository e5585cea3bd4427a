/*
 * Turns draws and tables into printed pages and paints them onto paged devices such as a PDF
 * writer. A draw is built at 100 percent to measure it, planned across pages, and rebuilt at the
 * planned scales. With auto scaling it is then shrunk until it fits. Each page carries the scaled
 * picture and the offset of its piece. All text is measured against one 96 dots per inch device,
 * and PreparePageDevice sets the first page's size and orientation before PaintPages runs.
 */
#include "painter/PagePrinting.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "painter/PicturePainter.h"
#include "painter/QtFontMetrics.h"
#include "persistence/AtomicFile.h"
#include "presentation/DrawPictureBuilder.h"
#include "presentation/DrawPrintPlan.h"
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

// The draw area's edge; a page inset is a quarter of an inch.
constexpr int32_t DrawPageInset = 24;

DrawPicture buildDraw(Draw& draw, classDrawTemplate& layout, int32_t scaleX, int32_t scaleY) {
    PictureSettings settings;
    settings.ZoomX = scaleX;
    settings.ZoomY = scaleY;
    // Text grows with the smaller scale, so a stretched draw keeps its names inside their boxes.
    settings.FontZoom = std::min(scaleX, scaleY);
    return DrawPictureBuilder(PageFontMetrics()).Build(draw, layout, settings);
}

// The title, the rankings and the layout's texts keep their size at any scale, so a draw scaled by its
// natural size can come out larger than its pages; it is scaled down again until it fits.
void shrinkToPages(Draw& draw, classDrawTemplate& layout, DrawPrintPlan& plan, DrawPicture& scaled) {
    // The target is the page size times the pages across or down, at least one each way: pages
    // 1000 wide, two across, give 2000.
    const int64_t targetWidth = int64_t{plan.Page.Width} * std::max(1, draw.PrintSettings.PagesAcross);
    const int64_t targetHeight = int64_t{plan.Page.Height} * std::max(1, draw.PrintSettings.PagesDown);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int64_t width = std::max(1, scaled.Bounds.Right - scaled.Bounds.Left);
        const int64_t height = std::max(1, scaled.Bounds.Bottom - scaled.Bounds.Top);
        const auto fitted = [](int32_t scale, int64_t size, int64_t target) {
            // A side that fits keeps its scale; one too large is scaled in proportion, never below
            // 1: scale 150, width 1200, target 800 gives 100. At most four rebuilds are made,
            // ending early once neither scale changes.
            return size <= target ? scale : static_cast<int32_t>(std::max<int64_t>(1, scale * target / size));
        };
        const int32_t scaleX = fitted(plan.ScaleX, width, targetWidth);
        const int32_t scaleY = fitted(plan.ScaleY, height, targetHeight);
        if (scaleX == plan.ScaleX && scaleY == plan.ScaleY)
            return;
        plan.ScaleX = scaleX;
        plan.ScaleY = scaleY;
        scaled = buildDraw(draw, layout, scaleX, scaleY);
    }
}

} // namespace

const FontMetrics& PageFontMetrics() {
    // Built on the first call only: a 1 by 1 image at 96 dots per inch serves as the device all
    // text is measured against, and the returned reference lasts for the whole run.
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
    // Only the first page's orientation is set here, since PaintPages changes it just before later
    // pages. No pages gives A4 portrait.
    const PageGeometry first = pages.empty() ? PageGeometry::A4Portrait() : pages.front().Geometry;
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(first), QMarginsF(0, 0, 0, 0)));
}

void PaintPage(QPainter& painter, const PrintedPage& page) {
    // Save and restore keep this page's clip and transforms from reaching the next page.
    painter.save();
    painter.setClipRect(0, 0, page.Geometry.Width, page.Geometry.Height, Qt::IntersectClip);
    if (page.Inset > 0) {
        const double width = page.Geometry.Width;
        const double height = page.Geometry.Height;
        painter.translate(page.Inset, page.Inset);
        // The inset shrinks the whole page into the area inside its margins: width 794 with inset
        // 24 scales by 746/794. The second clip then limits painting to that inner area.
        painter.scale((width - 2 * page.Inset) / width, (height - 2 * page.Inset) / height);
        painter.setClipRect(0, 0, page.Geometry.Width, page.Geometry.Height, Qt::IntersectClip);
    }
    // Shifting by Origin brings this page's piece of the picture to the page's corner.
    painter.translate(page.Origin.X, page.Origin.Y);
    PicturePainter(painter).Paint(page.Picture);
    painter.restore();
}

void PaintPages(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages) {
    QPainter painter;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PrintedPage& page = pages[i];
        if (i > 0) {
            // Each later page takes its own orientation before it starts. The painter is begun
            // only once, on the first page.
            device.setPageOrientation(orientationOf(page.Geometry));
            device.newPage();
        } else if (!painter.begin(&device)) {
            throw Error("The pages could not be started.");
        }
        PaintPage(painter, page);
    }
    // With no pages the painter never begins, so there is nothing to end.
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
    // No file is written when the writer produced no bytes.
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

std::vector<PrintedPage> DrawPrintPages(Draw& draw, classDrawTemplate& layout, bool keepScales) {
    // The natural size at 100 percent is what the plan turns into scales and page corners.
    const DrawPicture natural = buildDraw(draw, layout, 100, 100);
    const Rect& bounds = natural.Bounds;
    DrawPrintPlan plan =
        PlanDrawPrint(draw.PrintSettings, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    DrawPicture scaled = buildDraw(draw, layout, plan.ScaleX, plan.ScaleY);
    if (draw.PrintSettings.AutoScale) {
        shrinkToPages(draw, layout, plan, scaled);
        // The fitted scales are stored back into the draw's settings only when auto scaling chose
        // them and keepScales asks for it.
        if (keepScales) {
            draw.PrintSettings.ScaleX = plan.ScaleX;
            draw.PrintSettings.ScaleY = plan.ScaleY;
        }
    }
    std::vector<PrintedPage> pages;
    for (const Point& corner : plan.PageCorners) {
        // The origin brings the scaled bounds' corner plus the page's corner to 0,0: bounds left
        // 20 and corner 700 give X -720. Every page holds the whole scaled picture, cut by the
        // clip when painted.
        const Point origin{-(scaled.Bounds.Left + corner.X), -(scaled.Bounds.Top + corner.Y)};
        pages.push_back({scaled, plan.Page, origin, DrawPageInset});
    }
    return pages;
}

std::vector<PrintedPage> DrawPages(Tournament& tournament, int32_t eventID) {
    std::vector<PrintedPage> pages;
    for (Event& event : tournament.Events) {
        // An event number of 0 takes every event. Draws without matches are skipped, and their
        // scales are not written back.
        if (eventID != 0 && event.EventID != eventID)
            continue;
        for (Draw& draw : event.Draws) {
            if (draw.Matches.empty())
                continue;
            for (PrintedPage& page : DrawPrintPages(draw, tournament.DrawTemplate, false))
                pages.push_back(std::move(page));
        }
    }
    return pages;
}

} // namespace mw
