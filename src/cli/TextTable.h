#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// Display width of a UTF-8 text: its characters rather than its bytes, so that accented names line up
// with the others.
size_t DisplayWidth(const std::string& text);

// Rows of cells written with every column as wide as its widest cell, two spaces apart, and lines
// of text between them that take no part in the columns. The last cell of a row is not padded, so
// that no line ends in blanks.
class TextTable {
public:
    explicit TextTable(std::string indent = "") : indent_(std::move(indent)) {}

    // A line feed in a cell or a line is shown escaped, so that each row stays one line.
    void Add(std::vector<std::string> cells);
    void AddLine(std::string text);

    void Write(std::ostream& out) const;
    std::string Text() const;

private:
    struct Row {
        std::vector<std::string> Cells;
        bool IsLine;
    };

    void writeRow(std::ostream& out, const std::vector<std::string>& cells,
                  const std::vector<size_t>& widths) const;

    std::string indent_;
    std::vector<Row> rows_;
};

} // namespace mw
