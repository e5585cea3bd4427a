/*
 * Makes a two-decimal money spin box prefixed with the locale's currency symbol, and turns a typed
 * point into the locale's decimal separator.
 */
#include "ui/MoneySpinBox.h"

#include "ui/PageWidgets.h"

#include <QKeyEvent>

namespace mw {

MoneySpinBox::MoneySpinBox(const char* name, double minimum, double maximum, QWidget* parent)
    : QDoubleSpinBox(parent) {
    setObjectName(name);
    setDecimals(2);
    setRange(minimum, maximum);
    setPrefix(LocaleCurrencySymbol());
}

void MoneySpinBox::keyPressEvent(QKeyEvent* event) {
    const QString point = locale().decimalPoint();
    if (event->text() != "." || point == ".") {
        QDoubleSpinBox::keyPressEvent(event);
        return;
    }
    // Replays the key with the locale's separator as its text and no key code, so only the typed
    // character changes.
    QKeyEvent asPoint(event->type(), 0, event->modifiers(), point);
    QDoubleSpinBox::keyPressEvent(&asPoint);
}

} // namespace mw
