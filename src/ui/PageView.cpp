#include "ui/PageView.h"

#include <QPainter>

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

} // namespace mw
