#pragma once

#include "model/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace mw {

// The progress window of loading, saving and the long operations: its text is both the caption and
// the status line, the bar advances one step at a time, and Cancel (when shown) sets a flag that the
// running operation polls between steps.
class ProgressDialog : public QDialog, public Progress {
    Q_OBJECT
public:
    ProgressDialog(QWidget* parent, bool showCancel, int steps, const QString& text);

    void SetMaximum(int steps) override;
    void Step() override;
    void SetStatus(const std::string& text) override;
    void ProcessEvents() override;
    bool Cancelled() const override { return cancelled_; }

private:
    void reject() override;

    QLabel* lblStatus;
    QProgressBar* pbarLoad;
    QPushButton* btnCancel = nullptr;
    bool cancelled_ = false;
};

} // namespace mw
