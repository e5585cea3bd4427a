/*
 * Sets up a Qt GUI application on the offscreen platform for painting commands. Only critical and
 * fatal messages still reach standard error while it lives, and the earlier handler is put back
 * when it goes.
 */
#include "cli/OffscreenApplication.h"

#if MW_HAS_PAINTER

#include <iostream>

namespace mw {

namespace {

// Only Qt's critical messages still reach standard error.
void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << '\n';
}

} // namespace

OffscreenApplication::OffscreenApplication() : previousHandler_(qInstallMessageHandler(dropQtNotes)) {
    // An application that already exists is reused, but the message filter stays installed.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app_.emplace(argc_, argv_);
}

OffscreenApplication::~OffscreenApplication() {
    app_.reset();
    qInstallMessageHandler(previousHandler_);
}

} // namespace mw

#endif
