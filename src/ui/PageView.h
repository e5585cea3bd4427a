#pragma once

#ifndef Q_MOC_RUN
#include "painter/PagePrinting.h"
#endif

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace mw {

// One printed page shown as it will come out of the printer, shrunk to the widget.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}
    void SetPage(const PrintedPage* page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintedPage* page_ = nullptr;
};

// The page label and the buttons of a print preview, made one under the other in the layout.
struct PageButtons {
    QLabel* Label = nullptr;
    QPushButton* Previous = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* SavePdf = nullptr;
};
// What the buttons do: turn by a number of pages, print, save as PDF. Printer Setup opens the set-up of
// the shared printer.
struct PageActions {
    std::function<void(int pages)> Turn;
    std::function<void()> Print;
    std::function<void()> SavePdf;
};
PageButtons AddPageButtons(QWidget* parent, QBoxLayout& rows, const PageActions& actions);

// Shows page `index` (kept within the pages) in the view, the label's text (with %1 for the page and %2
// for their number) and the buttons that can act; returns the page shown.
int ShowPrintedPage(const std::vector<PrintedPage>& pages, int index, PageView& view,
                    const PageButtons& buttons, const QString& labelText);

} // namespace mw
