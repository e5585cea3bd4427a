/*
 * Shows the timeline dialog and keeps its choices in the program settings. Round-level colours are
 * read from settings over the TimelineSettings defaults and changed through one button per level.
 * The destructor writes them back together with the start and the number of days. The DrawView
 * asks the builder lambda for a new timeline whenever Rebuild runs, on a change of date, time,
 * days or colour. The builder reads the widgets' current values and the view's zoom each time.
 */
#include "ui/ScheduleDisplayDialog.h"

#include "model/Event.h"
#include "model/Tournament.h"
#include "painter/QtFontMetrics.h"
#include "presentation/ScheduleTimeline.h"
#include "ui/DrawView.h"
#include "ui/PageWidgets.h"

#include <QColorDialog>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mw {

namespace {

QString ColourSetting(size_t level) {
    // Keys count from 1: level 0 is stored under ...RoundLevelColour1.
    return QString("Settings/ScheduleDisplayRoundLevelColour%1").arg(level + 1);
}

Colour ToColour(const QColor& colour) {
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

} // namespace

// A level whose stored value is missing or not a valid colour keeps its TimelineSettings default.
std::array<Colour, 6> RoundLevelColours() {
    QSettings settings("Galewood", "kvt");
    std::array<Colour, 6> colours = TimelineSettings().LevelColours;
    for (size_t level = 0; level < colours.size(); ++level) {
        // A missing key converts to an invalid QColor, which the isValid check below skips.
        const QColor stored = settings.value(ColourSetting(level)).value<QColor>();
        if (stored.isValid())
            colours[level] = ToColour(stored);
    }
    return colours;
}

ScheduleDisplayDialog::ScheduleDisplayDialog(const Tournament& tournament, QWidget* parent)
    : QDialog(parent), tournament_(tournament) {
    setObjectName("frmScheduleDisplay");
    setWindowTitle("Schedule Display");
    QSettings settings("Galewood", "kvt");
    const TimelineSettings defaults;
    // Each level's default colour is passed as the fallback of settings.value, so an absent key
    // still yields a usable colour.
    for (size_t level = 0; level < colours_.size(); ++level) {
        const Colour fallback = defaults.LevelColours[level];
        colours_[level] =
            settings.value(ColourSetting(level), QColor(fallback.Red, fallback.Green, fallback.Blue))
                .value<QColor>();
    }

    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    dtpStartDate = NewDate("dtpStartDate", this);
    dtpStartTime = NewTime("dtpStartTime", this);
    edtDisplayDays = NewSpin("edtDisplayDays", 1, 14, " days", this);
    // If no valid start was stored, the tournament's start date supplies both the date and the
    // time.
    const QDateTime stored = settings.value("Settings/AutoScheduleFormStartDateTime").toDateTime();
    const DateTime start = tournament.StartDate;
    dtpStartDate->setDate(stored.isValid() ? stored.date() : ToQDate(start));
    dtpStartTime->setTime(stored.isValid() ? stored.time() : ToQTime(start));
    // Defaults to one day; the spin box keeps any stored value within 1 to 14.
    edtDisplayDays->setValue(settings.value("Settings/AutoScheduleDisplayFormDisplayDays", 1).toInt());
    auto* startLabel = new QLabel("&Start", this);
    startLabel->setBuddy(dtpStartDate);
    auto* daysLabel = new QLabel("&Days", this);
    daysLabel->setBuddy(edtDisplayDays);
    top->addWidget(startLabel);
    top->addWidget(dtpStartDate);
    top->addWidget(dtpStartTime);
    top->addWidget(daysLabel);
    top->addWidget(edtDisplayDays);
    top->addStretch(1);
    rows->addLayout(top);

    auto* levels = new QHBoxLayout();
    // One caption per round level, used as the button texts and as the colour dialog's title.
    const std::array<const char*, 6> captions = RoundCategories;
    for (size_t level = 0; level < btnLevelColours.size(); ++level) {
        btnLevelColours[level] = new QPushButton(captions[level], this);
        btnLevelColours[level]->setObjectName(QString("btnLevelColour%1").arg(level + 1));
        btnLevelColours[level]->setToolTip("Choose the colour of this round's matches");
        showColour(level);
        levels->addWidget(btnLevelColours[level]);
        connect(btnLevelColours[level], &QPushButton::clicked, this, [this, level] { chooseColour(level); });
    }
    levels->addStretch(1);
    rows->addLayout(levels);

    pbTimeline = new DrawView(this);
    pbTimeline->setObjectName("pbTimeline");
    // A match that can no longer be found shows no hint.
    pbTimeline->SetMatchHint([this](int32_t matchID) {
        const Match* match = tournament_.FindMatch(matchID);
        return match ? ScheduleTimeline::Hint(tournament_, *match) : std::string();
    });
    // The first two arguments are ignored; zoom is a percentage. Zoom 100 gives 60 pixels per
    // hour, and zoom 10 would give 6, which is raised to the minimum of 12.
    pbTimeline->SetBuilder([this](int32_t, int32_t, int zoom) {
        TimelineSettings timeline;
        timeline.Start = FromQt(dtpStartDate->date(), dtpStartTime->time());
        timeline.Days = edtDisplayDays->value();
        timeline.PixelsPerHour = std::max(12, 60 * zoom / 100);
        for (size_t level = 0; level < colours_.size(); ++level)
            timeline.LevelColours[level] = ToColour(colours_[level]);
        // Text is measured with the viewport's font, so the labels' widths match what the view
        // paints.
        const QtFontMetrics metrics(*pbTimeline->viewport());
        return ScheduleTimeline::Build(tournament_, timeline, metrics);
    });
    rows->addWidget(pbTimeline, 1);

    connect(dtpStartDate, &QDateEdit::dateChanged, pbTimeline, &DrawView::Rebuild);
    connect(dtpStartTime, &QTimeEdit::timeChanged, pbTimeline, &DrawView::Rebuild);
    connect(edtDisplayDays, &QSpinBox::valueChanged, pbTimeline, &DrawView::Rebuild);
    SizeToScreen(*this, 0.85, 0.7);
}

// Runs however the dialog ends, so the days, start and colours are stored even when it is simply
// closed.
ScheduleDisplayDialog::~ScheduleDisplayDialog() {
    QSettings settings("Galewood", "kvt");
    settings.setValue("Settings/AutoScheduleDisplayFormDisplayDays", edtDisplayDays->value());
    // The date and time widgets are stored together as one QDateTime, the form the constructor
    // reads back.
    settings.setValue("Settings/AutoScheduleFormStartDateTime",
                      QDateTime(dtpStartDate->date(), dtpStartTime->time()));
    for (size_t level = 0; level < colours_.size(); ++level)
        settings.setValue(ColourSetting(level), colours_[level]);
}

void ScheduleDisplayDialog::chooseColour(size_t level) {
    // The dialog returns an invalid colour on Cancel, which leaves the level unchanged.
    const QColor chosen = QColorDialog::getColor(colours_[level], this, btnLevelColours[level]->text());
    if (!chosen.isValid())
        return;
    colours_[level] = chosen;
    showColour(level);
    pbTimeline->Rebuild();
}

void ScheduleDisplayDialog::showColour(size_t level) {
    // name() gives the colour as #rrggbb text, which the style sheet accepts as the button's
    // background.
    btnLevelColours[level]->setStyleSheet(QString("background-color: %1").arg(colours_[level].name()));
}

} // namespace mw
