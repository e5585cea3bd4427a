#pragma once

#include "model/DateTime.h"
#include "persistence/PlayerCsvFile.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <span>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimeEdit;
class QWidget;

namespace mw {

class Tournament;

// The round classes of the match lengths, in the order of an event's and the tournament's times.
inline constexpr std::array<const char*, 6> RoundCategories = {
    "Round of 64 and above", "Round of 32", "Round of 16", "Quarter-Finals", "Semi-Finals", "Finals"};

// The pages' date and time fields speak DateTime.
QDate ToQDate(DateTime value);
QTime ToQTime(DateTime value);
DateTime FromQt(QDate date, QTime time);

// The order of day, month and year in the user's short date format.
DateOrder UserDateOrder();

// Money as the user's locale writes it, with "$" where the locale names no currency (as the reports and
// the web site do).
QString LocaleCurrencySymbol();
QString MoneyText(double amount);

// Inputs made the same way on every page: named for the tests, right-aligned numbers, a calendar on
// the date, hours and minutes for the time.
QSpinBox* NewSpin(const char* name, int minimum, int maximum, const QString& suffix, QWidget* parent);
QDateEdit* NewDate(const char* name, QWidget* parent);
// The locale's short date format with every section in digits and a four-digit year ("M/d/yy" gives
// "MM/dd/yyyy", "dd MMM yyyy" gives "dd MM yyyy"); a weekday is left out.
QString NumericDateFormat(const QString& localeFormat);
QTimeEdit* NewTime(const char* name, QWidget* parent);
// Sizes a window to the given shares of the free area of the screen it opens on (its parent's), no
// smaller than its layout needs: it neither runs off a laptop's screen nor stays small on a large one.
void SizeToScreen(QWidget& window, double widthShare, double heightShare);
// Sizes a window to the size wanted, as far as the free area of its screen allows.
void SizeWithinScreen(QWidget& window, QSize wanted);
QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent);
// A caption whose access key moves to its field.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

// A window setting of the program, not of a tournament (the "Settings" group of the program's settings);
// a missing or empty value gives the fallback.
QVariant ProgramSetting(const char* name, const QVariant& fallback);
void StoreProgramSetting(const char* name, const QVariant& value);
// A table's column widths as window settings, one name per column in order (null: not kept); a missing
// width keeps the column's own.
void RestoreColumnWidths(QTableView& table, std::span<const char* const> names);
void StoreColumnWidths(const QTableView& table, std::span<const char* const> names);

// Fills the list with the tournament's events by name ("(no description)" for one without), each
// carrying its identifier, and selects the event of that identifier, else the first. Returns the
// identifier selected, 0 when there is no event.
int32_t FillEventList(QComboBox& list, const Tournament& tournament, int32_t eventID);

} // namespace mw
