#include "ui/PageView.h"

#include "ui/PageWidgets.h"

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
    const double scale = std::min((width() - 20) / across, (height() - 20) / down);
    if (scale <= 0)
        return;
    painter.translate((width() - across * scale) / 2, (height() - down * scale) / 2);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, across, down), Qt::white);
    PaintPage(painter, *page_);
}

PageButtons AddPageButtons(QWidget* parent, QBoxLayout& rows) {
    auto* label = new QLabel(parent);
    label->setObjectName("lblPage");
    rows.addWidget(label);
    PageButtons made{
        label, NewButton("btnPrevious", "Previous Page", parent), NewButton("btnNext", "Next Page", parent),
        NewButton("btnPrinterSetup", "Printer Setup", parent), NewButton("btnPrint", "Print", parent)};
    for (QPushButton* button : {made.Previous, made.Next, made.PrinterSetup, made.Print})
        rows.addWidget(button);
    return made;
}

int ShowPrintedPage(const std::vector<PrintedPage>& pages, int index, const PageControls& controls) {
    const int count = static_cast<int>(pages.size());
    const int shown = std::clamp(index, 0, std::max(0, count - 1));
    controls.View->SetPage(count == 0 ? nullptr : &pages[static_cast<size_t>(shown)]);
    controls.Label->setText(controls.LabelText.arg(count == 0 ? 0 : shown + 1).arg(count));
    controls.Previous->setEnabled(shown > 0);
    controls.Next->setEnabled(shown + 1 < count);
    controls.Print->setEnabled(count > 0);
    return shown;
}

} // namespace mw
