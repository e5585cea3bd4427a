#pragma once

#include <QDialog>

namespace mw {

// "Schedule Legend": what the court board's colours mean, beside the board while it is open.
class ScheduleLegendDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScheduleLegendDialog(QWidget* parent = nullptr);
};

} // namespace mw
