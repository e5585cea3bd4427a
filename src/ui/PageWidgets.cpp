/*
 * Shared building blocks for the pages and dialogs. It converts between DateTime and Qt's date and
 * time types, and makes named input widgets set up the same way everywhere. It sizes windows
 * against the free area of a screen, reads the date order and money format from the locale, fills
 * an event list, and keeps per-program settings under a "Settings/" group. The functions keep no
 * state of their own: the settings helpers open a QSettings on each call, and the column-width
 * pair matches one setting name to each table column by position.
 */
#include "ui/PageWidgets.h"

#include "commands/EventEditing.h"
#include "model/Tournament.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>

#include <vector>

namespace mw {

// Only the calendar part of the decoded value is used; the hour and minute are dropped here and
// taken by ToQTime.
QDate ToQDate(DateTime value) {
    const auto f = value.Decode();
    return QDate(f.Year, f.Month, f.Day);
}

// Seconds are not carried: the time is built from hour and minute alone, as the HH:mm fields of
// NewTime show it.
QTime ToQTime(DateTime value) {
    const auto f = value.Decode();
    return QTime(f.Hour, f.Minute);
}

// Joins a date field and a time field into one DateTime; passing QTime(0, 0) stores midnight when
// only the date matters, as the birth date does.
DateTime FromQt(QDate date, QTime time) {
    return DateTime::FromCalendar(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

// The object name is what tests find the widget by; the parent takes ownership through Qt's object
// tree.
QSpinBox* NewSpin(const char* name, int minimum, int maximum, const QString& suffix, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

namespace {

// A date field that also takes a date typed or pasted as YYYY-MM-DD, whatever the locale writes.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Runs before QDateEdit's own check on every edit. Input that parses as an ISO date and is
    // exactly ten characters long (a full YYYY-MM-DD) is rewritten in the field's display format,
    // with the cursor at the end. The base validator then sees text in the form it expects. Any
    // other input passes through unchanged.
    QValidator::State validate(QString& input, int& position) const override {
        const QDate iso = QDate::fromString(input.trimmed(), Qt::ISODate);
        if (iso.isValid() && input.trimmed().size() == 10) {
            input = iso.toString(displayFormat());
            position = static_cast<int>(input.size());
        }
        return QDateEdit::validate(input, position);
    }
};

} // namespace

// Walks the locale format in runs of one repeated character. Any month run becomes MM and any year
// run yyyy. A day run of one or two letters becomes dd, and a longer one (the weekday name)
// nothing. Other characters, separators included, are copied. Example: "dddd, d MMMM yyyy" gives
// ", dd MM yyyy", and the trimming below removes the leading ", " to leave "dd MM yyyy".
QString NumericDateFormat(const QString& localeFormat) {
    QString format;
    for (qsizetype i = 0; i < localeFormat.size();) {
        const QChar c = localeFormat[i];
        qsizetype run = 1;
        while (i + run < localeFormat.size() && localeFormat[i + run] == c)
            ++run;
        i += run;
        if (c == 'd')
            format += run <= 2 ? "dd" : "";
        else if (c == 'M')
            format += "MM";
        else if (c == 'y')
            format += "yyyy";
        else
            format += QString(run, c);
    }
    // A weekday left out leaves its separator behind.
    while (!format.isEmpty() && !format.back().isLetter())
        format.chop(1);
    // A weekday written first leaves its separator at the front instead.
    while (!format.isEmpty() && !format.front().isLetter())
        format.remove(0, 1);
    return format;
}

// A DateField, so ISO text is taken besides the locale-ordered digits.
QDateEdit* NewDate(const char* name, QWidget* parent) {
    auto* edit = new DateField(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    // Every section is digits, in the locale's order, so that a date can be typed straight through.
    edit->setDisplayFormat(NumericDateFormat(QLocale().dateFormat(QLocale::ShortFormat)));
    // Earlier dates are refused both when typed and in the calendar.
    edit->setMinimumDate(QDate(1899, 12, 30));
    return edit;
}

QTimeEdit* NewTime(const char* name, QWidget* parent) {
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat("HH:mm");
    return edit;
}

namespace {

// Picks the screen to size against. A window with a parent uses the screen of the parent's
// top-level window, so a dialog opens sized to its owner's screen; a window without one uses its
// own screen. It falls back to the primary screen, and to a fixed 1024 by 768 area when there is
// no screen at all.
QRect freeAreaFor(const QWidget& window) {
    const QWidget* host = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QScreen* screen = host->screen() ? host->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void SizeWithinScreen(QWidget& window, QSize wanted) {
    const QRect area = freeAreaFor(window);
    // A window manager's frame and title bar take a little of the free area too.
    const QSize room(area.width() * 95 / 100, area.height() * 92 / 100);
    // Each side is cut on its own: with a free area of 1920 by 1040 the room is 1824 by 956, so a
    // wanted 2000 by 800 becomes 1824 by 800.
    window.resize(wanted.boundedTo(room));
}

// Shares are fractions of the free area, so 0.5 is half its width or height. The size is raised to
// the layout's minimum size hint and then still bounded by SizeWithinScreen. On a very small
// screen the window can therefore end up smaller than its layout asks for.
void SizeToScreen(QWidget& window, double widthShare, double heightShare) {
    const QRect area = freeAreaFor(window);
    const QSize share(static_cast<int>(area.width() * widthShare),
                      static_cast<int>(area.height() * heightShare));
    SizeWithinScreen(window, share.expandedTo(window.minimumSizeHint()));
}

// Decides from the positions of the first 'd', 'M' and 'y' in the short format. The year counts as
// first only when it comes before both others. Otherwise month before day gives month first, and
// every other case, including a format missing day or month, gives day first. Examples: "M/d/yy"
// gives MonthDayYear, "dd.MM.yyyy" DayMonthYear and "yyyy-MM-dd" YearMonthDay.
DateOrder UserDateOrder() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf('d');
    const qsizetype month = format.indexOf('M');
    const qsizetype year = format.indexOf('y');
    if (year >= 0 && year < month && year < day)
        return DateOrder::YearMonthDay;
    return month >= 0 && day >= 0 && month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

// Never returns empty: a locale with no symbol gets "$", the same choice MoneyText makes.
QString LocaleCurrencySymbol() {
    const QString symbol = QLocale().currencySymbol();
    return symbol.isEmpty() ? QString("$") : symbol;
}

// The fallback keeps two decimals with the locale's own digits and separators, giving "$12.50"
// where the decimal separator is a point.
QString MoneyText(double amount) {
    const QLocale locale;
    // A locale without a currency has no place for one either: "$" goes in front, as the reports write it.
    if (locale.currencySymbol().isEmpty())
        return "$" + locale.toString(amount, 'f', 2);
    return locale.toCurrencyString(amount);
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The order comes from EventEditing::EventsByName, and each item's data is its event identifier.
// An identifier the tournament does not know falls back to the first listed event, or to 0 when
// there is none. Clearing and refilling the combo moves its current index and emits the change
// signals as it goes, so a connected handler runs during the fill.
int32_t FillEventList(QComboBox& list, const Tournament& tournament, int32_t eventID) {
    const std::vector<Event*> events = EventEditing::EventsByName(tournament);
    if (!tournament.FindEvent(eventID))
        eventID = events.empty() ? 0 : events.front()->EventID;
    list.clear();
    for (const Event* event : events)
        list.addItem(QString::fromStdString(event->Name.empty() ? "(no description)" : event->Name),
                     event->EventID);
    list.setCurrentIndex(list.findData(eventID));
    return eventID;
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Reads "Settings/<name>" from the program's QSettings store. A missing value gives the fallback,
// and so does one whose string form is empty, so storing an empty string acts like removing the
// setting.
QVariant ProgramSetting(const char* name, const QVariant& fallback) {
    QSettings settings("Galewood", "kvt");
    const QVariant value = settings.value(QString("Settings/") + name);
    return value.isValid() && !value.toString().isEmpty() ? value : fallback;
}

void StoreProgramSetting(const char* name, const QVariant& value) {
    QSettings settings("Galewood", "kvt");
    settings.setValue(QString("Settings/") + name, value);
}

// Names are matched to columns by index. A null name skips its column. A stored width of 0 or
// less, which is what a missing setting gives through the fallback 0, leaves the column as the
// table sized it.
void RestoreColumnWidths(QTableView& table, std::span<const char* const> names) {
    for (size_t column = 0; column < names.size(); ++column) {
        if (!names[column])
            continue;
        const int width = ProgramSetting(names[column], 0).toInt();
        if (width > 0)
            table.setColumnWidth(static_cast<int>(column), width);
    }
}

// Writes the current width of each named, visible column under its name, for RestoreColumnWidths
// to read back with the same names.
void StoreColumnWidths(const QTableView& table, std::span<const char* const> names) {
    for (size_t column = 0; column < names.size(); ++column) {
        // A hidden column reports no width; its last one is kept for when it is shown again.
        if (names[column] && !table.isColumnHidden(static_cast<int>(column)))
            StoreProgramSetting(names[column], table.columnWidth(static_cast<int>(column)));
    }
}

} // namespace mw
