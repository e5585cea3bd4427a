#pragma once

#ifndef Q_MOC_RUN
#include "painter/PagePrinting.h"
#endif

#include <QString>
#include <QWidget>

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
    QLabel* Label;
    QPushButton* Previous;
    QPushButton* Next;
    QPushButton* PrinterSetup;
    QPushButton* Print;
};
PageButtons AddPageButtons(QWidget* parent, QBoxLayout& rows);

// The controls that turn through printed pages: the view, the "Page n of m" label (its text with %1 and
// %2) and the buttons that go back, on, and print.
struct PageControls {
    PageView* View;
    QLabel* Label;
    QPushButton* Previous;
    QPushButton* Next;
    QPushButton* Print;
    QString LabelText;
};
// Shows page `index` (kept within the pages) and sets the label and buttons; returns the page shown.
int ShowPrintedPage(const std::vector<PrintedPage>& pages, int index, const PageControls& controls);

} // namespace mw
