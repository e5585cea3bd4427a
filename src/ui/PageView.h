#pragma once

#ifndef Q_MOC_RUN
#include "painter/PagePrinting.h"
#endif

#include <QWidget>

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

} // namespace mw
