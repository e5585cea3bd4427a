/*
 * Lays out a PrintedTable as a series of drawn pages. Column widths come from the captions and the
 * ordinary rows' widest stored lines, then are squeezed to the printable width when they are too
 * wide. PageWriter walks the rows in order, keeping a running top y_; each page starts with the
 * title (first page only), the legend and the captions, and ends with a rule and the footer. A row
 * that does not fit above the footer moves to a new page. PageFor measures the same natural widths
 * to choose portrait or landscape.
 */
#include "publishing/TablePrintout.h"

#include "presentation/FontMetrics.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace mw {

namespace {

// Colour of the light rules under each row and above the footer; the rule under the captions uses
// the default colour.
constexpr Colour RuleColour{160, 160, 160};
// Space on each side of a cell's text: natural widths count it twice, and every text box is inset
// by it left and right.
constexpr int32_t CellPadding = 4;

// Every printed style is Arial; only the size and the weight vary between the five styles below.
TextStyle style(int32_t size, bool bold = false) {
    TextStyle s;
    s.Face = "Arial";
    s.Size = size;
    s.Bold = bold;
    return s;
}

const TextStyle titleStyle = style(14, true);
const TextStyle captionStyle = style(9, true);
const TextStyle cellStyle = style(9);
const TextStyle headingStyle = style(10, true);
const TextStyle footerStyle = style(8);

// A cell's stored lines ("\r\n" between them, as the reports write them), each whole.
std::vector<std::string> storedLines(const FontMetrics& metrics, const std::string& text) {
    return WrapText(metrics, cellStyle, text, std::numeric_limits<int32_t>::max());
}

// Headings may be shorter than Rows; a row past its end is an ordinary row.
bool isHeading(const PrintedTable& table, size_t row) {
    return row < table.Headings.size() && table.Headings[row];
}

std::vector<int32_t> naturalWidths(const PrintedTable& table, const FontMetrics& metrics) {
    std::vector<int32_t> widths;
    for (const std::string& caption : table.Captions)
        widths.push_back(metrics.TextWidth(captionStyle, caption) + 2 * CellPadding);
    for (size_t row = 0; row < table.Rows.size(); ++row) {
        if (isHeading(table, row))
            continue;
        const auto& cells = table.Rows[row];
        for (size_t column = 0; column < std::min(cells.size(), widths.size()); ++column) {
            for (const std::string& line : storedLines(metrics, cells[column]))
                widths[column] =
                    std::max(widths[column], metrics.TextWidth(cellStyle, line) + 2 * CellPadding);
        }
    }
    return widths;
}

// Too wide a table: narrow columns keep their width and the wide ones share what is left equally, so
// the columns never run past the page.
std::vector<int32_t> fittedWidths(std::vector<int32_t> widths, int32_t across) {
    // The sum is 64-bit, so many wide columns cannot overflow it; a table that fits, or has no
    // columns, keeps its widths.
    const int64_t total = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    if (total <= across || widths.empty())
        return widths;
    std::vector<size_t> order(widths.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Narrowest first, equal widths in column order, so each narrow column takes its whole width
    // before the wide ones share the rest.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return widths[a] < widths[b]; });
    int32_t left = across;
    for (size_t i = 0; i < order.size(); ++i) {
        // Example: across 300, widths 50, 200, 250: share 100 keeps 50, leaving 250; share 125
        // cuts 200 to 125, leaving 125; share 125 cuts 250 to 125. Result 50, 125, 125, exactly
        // 300. No column goes below 1.
        const int32_t share = left / static_cast<int32_t>(order.size() - i);
        widths[order[i]] = std::max(1, std::min(widths[order[i]], share));
        left -= widths[order[i]];
    }
    return widths;
}

// Keeps the full text and, in Shown, the form elided to the box's width.
TextPrimitive text(const FontMetrics& metrics, const TextStyle& s, Rect box, const std::string& value,
                   TextAlignment alignment = TextAlignment::Left) {
    TextPrimitive t;
    t.Box = box;
    t.Style = s;
    t.Alignment = alignment;
    t.Text = value;
    t.Shown = ElideText(metrics, s, value, box.Right - box.Left);
    return t;
}

// Holds references to the table, geometry, metrics and printed text, so these must outlive it.
// Write moves the pages out, so it is meant to be called once.
class PageWriter {
public:
    PageWriter(const PrintedTable& table, const PageGeometry& page, const FontMetrics& metrics,
               const std::string& printed)
        : table_(table), page_(page), metrics_(metrics), printed_(printed),
          widths_(fittedWidths(naturalWidths(table, metrics), page.Width - 2 * page.Margin)) {}

    std::vector<DrawPicture> Write() {
        // Opening a page before any row is what gives a table without rows its one page with
        // title, captions and footer.
        startPage();
        for (size_t row = 0; row < table_.Rows.size(); ++row)
            writeRow(row);
        finishPage();
        return std::move(pages_);
    }

private:
    int32_t left() const { return page_.Margin; }
    int32_t right() const { return page_.Width - page_.Margin; }
    // The footer sits its own height above the bottom margin; rows stop 6 above it, leaving room
    // for the rule drawn 3 above the footer.
    int32_t footerTop() const { return page_.Height - page_.Margin - metrics_.TextHeight(footerStyle); }
    int32_t bottom() const { return footerTop() - 6; }
    DrawPicture& picture() { return pages_.back(); }

    // The title appears on the first page only; the legend, when set, and the captions repeat on
    // every page.
    void startPage() {
        pages_.emplace_back();
        y_ = page_.Margin;
        if (pages_.size() == 1) {
            const int32_t height = metrics_.TextHeight(titleStyle);
            picture().AddText(text(metrics_, titleStyle, {left(), y_, right(), y_ + height}, table_.Title));
            y_ += height + 10;
        }
        if (!table_.Legend.empty()) {
            const int32_t height = metrics_.TextHeight(cellStyle);
            picture().AddText(text(metrics_, cellStyle, {left(), y_, right(), y_ + height}, table_.Legend));
            y_ += height + 4;
        }
        writeCaptions();
    }

    void writeCaptions() {
        const int32_t height = metrics_.TextHeight(captionStyle);
        int32_t x = left();
        for (size_t column = 0; column < table_.Captions.size(); ++column) {
            const Rect box{x + CellPadding, y_, x + widths_[column] - CellPadding, y_ + height};
            picture().AddText(text(metrics_, captionStyle, box, table_.Captions[column]));
            x += widths_[column];
        }
        y_ += height + 2;
        // The caption underline stops at the columns' right edge or at the right margin, whichever
        // comes first.
        picture().AddLine({left(), y_}, {std::min(x, right()), y_});
        y_ += 3;
    }

    void finishPage() {
        const int32_t top = footerTop();
        const int32_t height = metrics_.TextHeight(footerStyle);
        picture().AddLine({left(), top - 3}, {right(), top - 3}, RuleColour);
        picture().AddText(text(metrics_, footerStyle, {left(), top, (left() + right()) / 2, top + height},
                               "Printed: " + printed_));
        picture().AddText(text(metrics_, footerStyle, {(left() + right()) / 2, top, right(), top + height},
                               "Page: " + std::to_string(pages_.size()), TextAlignment::Right));
    }

    // One list of lines per column; a missing cell is empty and a cell past the last column is
    // dropped. Each cell wraps to its column's inner width.
    std::vector<std::vector<std::string>> cellLines(const std::vector<std::string>& cells) const {
        std::vector<std::vector<std::string>> lines;
        for (size_t column = 0; column < widths_.size(); ++column) {
            const std::string value = column < cells.size() ? cells[column] : std::string();
            lines.push_back(WrapText(metrics_, cellStyle, value, widths_[column] - 2 * CellPadding));
        }
        return lines;
    }

    // A row never splits; one too tall for a whole page keeps the lines that fit.
    void makeRoom(int32_t height) {
        // A fresh page is not checked again, so a row taller than a whole page still starts there
        // and is cut by writeRow.
        if (y_ + height <= bottom())
            return;
        finishPage();
        startPage();
    }

    void writeRow(size_t row) {
        const std::vector<std::string>& cells = table_.Rows[row];
        if (isHeading(table_, row)) {
            // A heading takes 4 above and 4 below its text, hence the height + 8 asked for.
            const int32_t height = metrics_.TextHeight(headingStyle);
            makeRoom(height + 8);
            y_ += 4;
            const std::string value = cells.empty() ? std::string() : cells.front();
            picture().AddText(text(metrics_, headingStyle, {left(), y_, right(), y_ + height}, value));
            y_ += height + 4;
            return;
        }
        const int32_t lineHeight = metrics_.TextHeight(cellStyle);
        auto lines = cellLines(cells);
        // Starts at 1 so a row of empty cells still takes one line.
        size_t most = 1;
        for (const auto& cell : lines)
            most = std::max(most, cell.size());
        makeRoom(static_cast<int32_t>(most) * lineHeight + 3);
        // The lines that fit above bottom, never fewer than 1. Example: bottom 800, y_ 700, line
        // height 12: (800 - 700 - 3) / 12 = 8 lines.
        const size_t room = static_cast<size_t>(std::max(1, (bottom() - y_ - 3) / lineHeight));
        most = std::min(most, room);
        int32_t x = left();
        for (size_t column = 0; column < lines.size(); ++column) {
            for (size_t line = 0; line < std::min(most, lines[column].size()); ++line) {
                const int32_t top = y_ + static_cast<int32_t>(line) * lineHeight;
                const Rect box{x + CellPadding, top, x + widths_[column] - CellPadding, top + lineHeight};
                picture().AddText(text(metrics_, cellStyle, box, lines[column][line]));
            }
            x += widths_[column];
        }
        // 1 below the text, the rule, then 2 more: the row's 3 extra units match those asked for
        // in makeRoom.
        y_ += static_cast<int32_t>(most) * lineHeight + 1;
        picture().AddLine({left(), y_}, {std::min(x, right()), y_}, RuleColour);
        y_ += 2;
    }

    const PrintedTable& table_;
    const PageGeometry& page_;
    const FontMetrics& metrics_;
    const std::string& printed_;
    const std::vector<int32_t> widths_;
    std::vector<DrawPicture> pages_;
    int32_t y_ = 0;
};

} // namespace

std::vector<DrawPicture> LayoutTablePages(const PrintedTable& table, const PageGeometry& page,
                                          const FontMetrics& metrics, const std::string& printed) {
    return PageWriter(table, page, metrics, printed).Write();
}

// Equal to the portrait page's printable width still counts as fitting.
PageGeometry PageFor(const PrintedTable& table, const FontMetrics& metrics) {
    const PageGeometry portrait = PageGeometry::A4Portrait();
    const std::vector<int32_t> widths = naturalWidths(table, metrics);
    const int64_t total = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    return total <= portrait.Width - 2 * portrait.Margin ? portrait : PageGeometry::A4Landscape();
}

} // namespace mw
