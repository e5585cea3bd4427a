/*
 * Draws a printed page as a scaled sheet on grey and wires the preview's paging, printer setup,
 * print and PDF buttons. ShowPrintedPage keeps the view, the page label and the enabled buttons in
 * step with the chosen index.
 */
#include "ui/PageView.h"

#include "ui/PageWidgets.h"
#include "ui/Printing.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace mw {

void PageView::SetPage(const PrintedPage* page) {
    page_ = page;
    update();
}

// The sheet keeps its proportions inside the widget, on grey, as in a printer's preview.
void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (!page_)
        return;
    const double across = page_->Geometry.Width;
    const double down = page_->Geometry.Height;
    // Keeps a 10-pixel grey margin on each side and fits the whole sheet. For a 420x620 widget and
    // a 200x300 page, the scale is min(400/200, 600/300) = 2, drawn at offset (10, 10).
    const double scale = std::min((width() - 20) / across, (height() - 20) / down);
    // A widget 20 pixels wide or narrower gives a scale of zero or less, so nothing but grey is
    // drawn.
    if (scale <= 0)
        return;
    painter.translate((width() - across * scale) / 2, (height() - down * scale) / 2);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, across, down), Qt::white);
    PaintPage(painter, *page_);
}

PageButtons AddPageButtons(QWidget* parent, QBoxLayout& rows, const PageActions& actions) {
    PageButtons made;
    made.Label = new QLabel(parent);
    made.Label->setObjectName("lblPage");
    rows.addWidget(made.Label);
    made.Previous = NewButton("btnPrevious", "Previous Page", parent);
    made.Next = NewButton("btnNext", "Next Page", parent);
    made.PrinterSetup = NewButton("btnPrinterSetup", "Printer Setup", parent);
    made.Print = NewButton("btnPrint", "Print", parent);
    made.SavePdf = NewButton("btnSavePdf", "Save As PDF...", parent);
    for (QPushButton* button : {made.Previous, made.Next, made.PrinterSetup, made.Print, made.SavePdf})
        rows.addWidget(button);
    // Previous and Next only ask Turn to move by -1 or +1; the page itself keeps track of the
    // index.
    QObject::connect(made.Previous, &QPushButton::clicked, parent, [turn = actions.Turn] { turn(-1); });
    QObject::connect(made.Next, &QPushButton::clicked, parent, [turn = actions.Turn] { turn(1); });
    QObject::connect(made.PrinterSetup, &QPushButton::clicked, parent, [parent] { SetUpPrinter(parent); });
    QObject::connect(made.Print, &QPushButton::clicked, parent, actions.Print);
    QObject::connect(made.SavePdf, &QPushButton::clicked, parent, actions.SavePdf);
    return made;
}

int ShowPrintedPage(const std::vector<PrintedPage>& pages, int index, PageView& view,
                    const PageButtons& buttons, const QString& labelText) {
    const int count = static_cast<int>(pages.size());
    // Worked example: with 3 pages, index 5 shows the third page (shown = 2) and label arguments 3
    // and 3. With no pages, shown is 0, the view is empty and the label reads 0 of 0.
    const int shown = std::clamp(index, 0, std::max(0, count - 1));
    view.SetPage(count == 0 ? nullptr : &pages[static_cast<size_t>(shown)]);
    // labelText needs %1 and %2 placeholders: the page number fills the lower one and the count
    // the other.
    buttons.Label->setText(labelText.arg(count == 0 ? 0 : shown + 1).arg(count));
    buttons.Previous->setEnabled(shown > 0);
    buttons.Next->setEnabled(shown + 1 < count);
    buttons.Print->setEnabled(count > 0);
    buttons.SavePdf->setEnabled(count > 0);
    return shown;
}

} // namespace mw
