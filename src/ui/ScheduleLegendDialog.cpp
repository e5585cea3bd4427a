/*
 * Builds a tool window with one row per MatchList legend entry: a boxed colour swatch in the first
 * column and the entry's text beside it.
 */
#include "ui/ScheduleLegendDialog.h"

#include "scheduling/MatchList.h"
#include "ui/MatchListModel.h"

#include <QGridLayout>
#include <QLabel>

namespace mw {

ScheduleLegendDialog::ScheduleLegendDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("frmScheduleLegend");
    setWindowTitle("Schedule Legend");
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const LegendEntry& entry : MatchList::Legend()) {
        auto* swatch = new QLabel(this);
        swatch->setFixedSize(28, 16);
        // Without auto-fill the label paints no background, and the palette's Window colour set
        // below would not show.
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, BoardQColor(entry.Colour));
        swatch->setPalette(colours);
        grid->addWidget(swatch, row, 0);
        grid->addWidget(new QLabel(QString::fromStdString(entry.Text), this), row, 1);
        ++row;
    }
}

} // namespace mw
