/*
 * Builds a frameless splash window holding a large bold title, a one-line description, a loading
 * line, the version text and a link to the user guide. The window is fixed to its content's size,
 * but never smaller than 460 by 220.
 */
#include "ui/SplashWindow.h"

#include "ui/UserGuide.h"

#include <QFont>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace mw {

SplashWindow::SplashWindow(const QString& versionText)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Splash");
    setStyleSheet("#Splash { background: #1f4e5f; } QLabel { color: white; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 24);
    layout->setSpacing(8);

    auto* title = new QLabel("Matchwright", this);
    QFont big = title->font();
    // Twice the default point size plus four: a 9-point default font gives 22 points.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    title->setFont(big);
    auto* line = new QLabel("Tournament desk for racquet sports: draws, order of play, results.", this);
    auto* loading = new QLabel("Loading....", this);
    loading->setObjectName("lblLoading");
    auto* version = new QLabel("Version " + versionText, this);
    version->setObjectName("lblVersion");
    // There is no product web site: the link opens the user guide that ships with the program.
    const QString guide = QString::fromStdString(UserGuide::GuidePath());
    auto* link = new QLabel(this);
    link->setObjectName("lblWebAddress");
    // When no guide path is known the label is still added but stays empty, so there is nothing to
    // click.
    if (!guide.isEmpty()) {
        link->setText("<a style=\"color:#ffd479\" href=\"" + QUrl::fromLocalFile(guide).toString() +
                      "\">User guide</a>");
        link->setOpenExternalLinks(true);
        link->setCursor(Qt::PointingHandCursor);
    }

    layout->addWidget(title);
    layout->addWidget(line);
    layout->addSpacing(16);
    layout->addWidget(loading);
    layout->addWidget(version);
    layout->addWidget(link);
    // expandedTo keeps the larger value in each dimension, so content wider than 460 sets the
    // width and anything narrower gets 460.
    setFixedSize(sizeHint().expandedTo(QSize(460, 220)));
}

} // namespace mw
