#pragma once

#include "presentation/DrawPicture.h"
#include "presentation/PageGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace mw {

class FontMetrics;
class Tournament;
struct PrintedTable;

// One sheet: a picture laid out on the page, its (0, 0) moved to Origin.
struct PrintedPage {
    DrawPicture Picture;
    PageGeometry Geometry;
    Point Origin;
};

// Text sizes for pages: the pages are laid out, printed and written at 96 dots per inch, so a font in
// points measures as it prints. Needs a QGuiApplication.
const FontMetrics& PageFontMetrics();

// Sets the device to 96 dots per inch and A4 in the first page's orientation; PaintPages then turns
// each page as it goes.
void PreparePageDevice(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages);
// Paints every page on a prepared device (a PDF writer or a printer). Text stays text.
void PaintPages(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages);

// Writes the pages as a PDF, replacing the file only once the new one is whole. Raises mw::Error with
// the reason.
void WritePdf(const std::string& fileName, const std::string& title, const std::vector<PrintedPage>& pages);

// A printed table's pages, portrait or landscape as its columns need.
std::vector<PrintedPage> TablePages(const PrintedTable& table, const std::string& printed);
// One page per draw that has matches (of one event, or all when eventID is 0): the draw's picture on
// the page it fits best, shrunk to fit, never enlarged.
std::vector<PrintedPage> DrawPages(Tournament& tournament, int32_t eventID);

} // namespace mw
