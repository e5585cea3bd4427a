#pragma once

#include <QWidget>

namespace mw {

// The window shown while the main window is built and the first tournament opens.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& versionText);
};

} // namespace mw
