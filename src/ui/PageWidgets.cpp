#include "ui/PageWidgets.h"

#include <QDateEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTimeEdit>

namespace mw {

QDate ToQDate(DateTime value) {
    const auto f = value.Decode();
    return QDate(f.Year, f.Month, f.Day);
}

QTime ToQTime(DateTime value) {
    const auto f = value.Decode();
    return QTime(f.Hour, f.Minute);
}

DateTime FromQt(QDate date, QTime time) {
    return DateTime::FromCalendar(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

QSpinBox* NewSpin(const char* name, int minimum, int maximum, const QString& suffix, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

QDateEdit* NewDate(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd MMM yyyy");
    edit->setMinimumDate(QDate(1899, 12, 30));
    return edit;
}

QTimeEdit* NewTime(const char* name, QWidget* parent) {
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat("HH:mm");
    return edit;
}

QString CurrencySymbol() {
    const QString symbol = QLocale().currencySymbol();
    return symbol.isEmpty() ? QString("$") : symbol;
}

QString MoneyText(double amount) {
    const QLocale locale;
    // A locale without a currency has no place for one either: "$" goes in front, as the reports write it.
    if (locale.currencySymbol().isEmpty())
        return "$" + locale.toString(amount, 'f', 2);
    return locale.toCurrencyString(amount);
}

} // namespace mw
