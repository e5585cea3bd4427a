#pragma once

#include "presentation/DrawPicture.h"
#include "presentation/PageGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class FontMetrics;

// A table as it is printed: a title band on the first page, the column captions on every page, the rows
// (a cell may hold several lines, "\r\n" between them) and, under the captions, an optional legend.
struct PrintedTable {
    std::string Title;
    std::vector<std::string> Captions;
    std::vector<std::vector<std::string>> Rows;
    std::string Legend;
    // Rows that are headings (their first cell spans the page).
    std::vector<bool> Headings;
};

// The pages of a printed table. Columns take their widest line, shrunk in proportion when they do not
// fit across, and a cell that is then too narrow wraps; a row never splits across pages. Each page ends
// with "Printed: " + printed and "Page: " + its number. A table without rows still has its one page.
std::vector<DrawPicture> LayoutTablePages(const PrintedTable& table, const PageGeometry& page,
                                          const FontMetrics& metrics, const std::string& printed);

// Portrait when the columns' natural widths fit across a portrait page, else landscape.
PageGeometry PageFor(const PrintedTable& table, const FontMetrics& metrics);

} // namespace mw
