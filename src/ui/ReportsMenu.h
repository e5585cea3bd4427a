#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace mw {

class Tournament;
class WindowDialogs;

// The Reports menu: every report under its group with "Preview", "Save As HTML...", "Save As CSV..."
// and "Save As PDF...", and the order of play with "Preview" and "Save As PDF...". The reports read the
// tournament open when they are chosen.
QMenu* NewReportsMenu(QWidget& window, std::function<const Tournament&()> tournament, WindowDialogs& dialogs);

} // namespace mw
