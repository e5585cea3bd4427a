/*
 * Shows a full-screen spectator board with the tournament name, one line per court and the latest
 * results, built as rich text from SpectatorBoard. A one-second timer and the session's change
 * notices both call Refresh, which rebuilds the three HTML strings and sets them only when they
 * differ from what is shown. Each time the text or the window size changes, fitType sizes the
 * title from the window height and then searches for the largest type at which the courts and
 * results fit their boxes. The window registers itself with the session in the constructor and
 * removes itself in the destructor.
 */
#include "ui/SpectatorDisplay.h"

#include "commands/SpectatorBoard.h"
#include "model/Clock.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace mw {

namespace {

// Every tournament string is escaped before it goes into the HTML, so names containing '<' or '&'
// show as typed.
QString Html(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

QString CourtsHtml(const SpectatorBoard& board) {
    QString html = "<table width='100%' cellspacing='0' cellpadding='8'>";
    for (const SpectatorBoard::CourtLine& court : board.Courts) {
        html += "<tr><td style='color:#9fc5ff' width='22%'><b>" + Html(court.Court) + "</b><br><small>" +
                Html(court.Venue) + "</small></td>";
        // A court with no first team shows its next match in italics, or "Free" when there is
        // none, across both columns.
        if (!court.Team1.empty()) {
            html += "<td><b>" + Html(court.Team1) + "</b> v <b>" + Html(court.Team2) + "</b><br><small>" +
                    Html(court.Event) + "</small></td><td align='right' style='color:#7dff9a'><b>" +
                    Html(court.Elapsed) + "</b></td>";
        } else {
            html += "<td colspan='2' style='color:#bbbbbb'><i>" +
                    (court.Next.empty() ? QString("Free") : Html(court.Next)) + "</i></td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

QString ResultsHtml(const SpectatorBoard& board) {
    QString html =
        "<p style='color:#9fc5ff'><b>Latest results</b></p><table cellspacing='0' cellpadding='5'>";
    for (const SpectatorBoard::ResultLine& result : board.Results)
        html += "<tr><td><b>" + Html(result.Winner) + "</b> beat " + Html(result.Loser) + "<br><small>" +
                Html(result.Event) + "</small></td><td align='right'>" + Html(result.Score) + "</td></tr>";
    // An empty result list gets one placeholder row, so the table is never blank.
    if (board.Results.empty())
        html += "<tr><td style='color:#bbbbbb'><i>No results yet</i></td></tr>";
    return html + "</table>";
}

QLabel* NewLabel(const char* name, int pointSize, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

// The largest type, in pixels between the bounds, at which the label's text fits inside the label.
void FitText(QLabel& label, int smallest, int largest) {
    const QSize box = label.contentsRect().size();
    const auto setSize = [&label](int pixels) {
        QFont font = label.font();
        font.setPixelSize(pixels);
        label.setFont(font);
    };
    // If the bounds are inverted, the search collapses to the lower bound.
    largest = std::max(largest, smallest);
    while (smallest < largest) {
        // Binary search that rounds the middle up, so smallest always moves forward and the loop
        // ends. For example, between 12 and 90 the first try is 51: if it fits, the range becomes
        // 51 to 90, otherwise 12 to 50. Rounding down would loop forever at 12 and 13.
        const int middle = (smallest + largest + 1) / 2;
        setSize(middle);
        if (label.heightForWidth(box.width()) <= box.height())
            smallest = middle;
        else
            largest = middle - 1;
    }
    // The last size tried may have been too large, so the label is set to the largest size known
    // to fit, or to the lower bound when none fits.
    setSize(smallest);
}

} // namespace

SpectatorDisplay::SpectatorDisplay(TournamentSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    setObjectName("frmSpectatorDisplay");
    setWindowTitle("Matchwright - Spectator Display");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(16, 24, 40));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    lblTitle = NewLabel("lblTitle", 30, this);
    lblCourts = NewLabel("lblCourts", 22, this);
    lblResults = NewLabel("lblResults", 18, this);
    // The boxes come from the screen, not from the text: the type is then sized to fill them.
    for (QLabel* label : {lblCourts, lblResults})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(32, 24, 32, 24);
    rows->addWidget(lblTitle);
    auto* columns = new QHBoxLayout();
    columns->addWidget(lblCourts, 3);
    columns->addSpacing(32);
    columns->addWidget(lblResults, 2);
    rows->addLayout(columns, 1);

    // The tick lets board values tied to the clock, such as elapsed times, update without any
    // change to the tournament.
    tmrClock = new QTimer(this);
    tmrClock->setInterval(1000);
    connect(tmrClock, &QTimer::timeout, this, &SpectatorDisplay::Refresh);
    tmrClock->start();
    session_.AddObserver(*this);
    Refresh();
}

SpectatorDisplay::~SpectatorDisplay() {
    session_.RemoveObserver(*this);
}

void SpectatorDisplay::Refresh() {
    const Tournament& tournament = session_.Current();
    const SpectatorBoard board = SpectatorBoard::Build(tournament, Clock::Current().Now());
    const QString title = "<b>" + Html(tournament.Name) + "</b>";
    const QString courts = CourtsHtml(board);
    const QString results = ResultsHtml(board);
    // The clock ticks every second; the type is fitted again only when what is shown changed.
    if (title == lblTitle->text() && courts == lblCourts->text() && results == lblResults->text())
        return;
    lblTitle->setText(title);
    lblCourts->setText(courts);
    lblResults->setText(results);
    fitType();
}

void SpectatorDisplay::fitType() {
    // Heights below 400 pixels are treated as 400. On a 1080-pixel screen the title is 60 pixels
    // and the courts and results may grow to 90 and 67 pixels.
    const int height = std::max(400, this->height());
    QFont font = lblTitle->font();
    font.setPixelSize(height / 18);
    lblTitle->setFont(font);
    // The layout is activated after the title's font changes, so the courts and results boxes
    // reflect the new title height before their type is fitted.
    if (QLayout* rows = layout())
        rows->activate();
    // As large as the screen allows, so that the far end of a hall can read it; a crowded board goes
    // no smaller than a desk screen's type.
    FitText(*lblCourts, 12, height / 12);
    FitText(*lblResults, 12, height / 16);
}

void SpectatorDisplay::ShowOnSpectatorScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With more than one screen the window moves to the second one; otherwise it fills the screen
    // it is already on.
    if (screens.size() > 1)
        setGeometry(screens[1]->geometry());
    showFullScreen();
}

// Escape leaves full screen; the window stays until closed.
void SpectatorDisplay::keyPressEvent(QKeyEvent* event) {
    // Other keys, and Escape when not in full screen, go to the default handling.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SpectatorDisplay::resizeEvent(QResizeEvent* event) {
    // Every resize changes the boxes, so the type is fitted again.
    QWidget::resizeEvent(event);
    fitType();
}

void SpectatorDisplay::TournamentChanged(const ChangeNotice&) {
    Refresh();
}

void SpectatorDisplay::TournamentReplaced(ReplaceReason) {
    Refresh();
}

} // namespace mw
