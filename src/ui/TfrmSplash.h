#pragma once

#include <QWidget>

namespace mw {

// The window shown while the main window is built and the first tournament opens.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(const QString& versionText);
};

} // namespace mw
