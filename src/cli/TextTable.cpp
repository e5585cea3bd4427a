/*
 * Cells and lines are made single-line with OneLine when they are added. Write then sizes the
 * columns from cell rows only and writes lines verbatim.
 */
#include "cli/TextTable.h"

#include "cli/TerminalSafeOutput.h"
#include "model/TextLimits.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace mw {

namespace {

std::string padded(const std::string& text, size_t width) {
    const size_t shown = DisplayWidth(text);
    // A cell already at least as wide is kept whole, never cut.
    return shown >= width ? text : text + std::string(width - shown, ' ');
}

} // namespace

size_t DisplayWidth(const std::string& text) {
    return CharacterCount(text);
}

void TextTable::Add(std::vector<std::string> cells) {
    for (std::string& cell : cells)
        cell = OneLine(std::move(cell));
    rows_.push_back({std::move(cells), false});
}

void TextTable::AddLine(std::string text) {
    rows_.push_back({{OneLine(std::move(text))}, true});
}

void TextTable::Write(std::ostream& out) const {
    std::vector<size_t> widths;
    for (const Row& row : rows_) {
        if (row.IsLine)
            continue;
        // Rows may differ in cell count; the widths grow to the longest row.
        widths.resize(std::max(widths.size(), row.Cells.size()));
        for (size_t i = 0; i < row.Cells.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row.Cells[i]));
    }
    for (const Row& row : rows_) {
        if (row.IsLine)
            out << row.Cells.front() << '\n';
        else
            writeRow(out, row.Cells, widths);
    }
}

std::string TextTable::Text() const {
    std::ostringstream out;
    Write(out);
    return out.str();
}

void TextTable::writeRow(std::ostream& out, const std::vector<std::string>& cells,
                         const std::vector<size_t>& widths) const {
    std::string line = indent_;
    for (size_t i = 0; i < cells.size(); ++i)
        line += i + 1 < cells.size() ? padded(cells[i], widths[i]) + "  " : cells[i];
    // Trailing blanks from empty last cells are trimmed. A line of only spaces becomes empty,
    // since npos + 1 is 0.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
}

} // namespace mw
