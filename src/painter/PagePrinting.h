#pragma once

#include "presentation/DrawPicture.h"
#include "presentation/PageGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace mw {

class FontMetrics;
class Draw;
class Tournament;
class classDrawTemplate;
struct PrintedTable;

// One sheet: a picture laid out on the page, its (0, 0) moved to Origin. A page laid out edge to edge
// (a draw's) is shrunk by Inset pixels on every side, as a printer prints only inside its margins.
struct PrintedPage {
    DrawPicture Picture;
    PageGeometry Geometry;
    Point Origin;
    int32_t Inset = 0;
};

// Text sizes at 96 dots per inch, the resolution of the screen's pictures, of the images and of the
// printed pages, so a font in points measures as it is painted. Needs a QGuiApplication.
const FontMetrics& PageFontMetrics();

// Sets the device to 96 dots per inch and A4 in the first page's orientation; PaintPages then turns
// each page as it goes.
void PreparePageDevice(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages);
// Paints one page with the painter in the page's pixels (0, 0 its top-left corner), clipped to it.
void PaintPage(QPainter& painter, const PrintedPage& page);
// Paints every page on a prepared device (a PDF writer or a printer). Text stays text.
void PaintPages(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages);

// Writes the pages as a PDF, replacing the file only once the new one is whole. Raises mw::Error with
// the reason.
void WritePdf(const std::string& fileName, const std::string& title, const std::vector<PrintedPage>& pages);

// A printed table's pages, portrait or landscape as its columns need.
std::vector<PrintedPage> TablePages(const PrintedTable& table, const std::string& printed);
// The pages of every draw that has matches (of one event, or all when eventID is 0), each spread over
// its pages as its print settings say.
std::vector<PrintedPage> DrawPages(Tournament& tournament, int32_t eventID);
// One draw's pages; with auto scale the scales worked out are written back to its settings when
// keepScales is set, as the print preview does.
std::vector<PrintedPage> DrawPrintPages(Draw& draw, classDrawTemplate& layout, bool keepScales);

} // namespace mw
