#pragma once

#include <QDoubleSpinBox>

namespace mw {

// An amount of money with its cents, in the user's locale and its currency symbol. A point typed where
// the locale writes cents after a comma is taken as that comma: "12.50" is twelve and a half wherever
// the organiser is.
class MoneySpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    MoneySpinBox(const char* name, double minimum, double maximum, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace mw
