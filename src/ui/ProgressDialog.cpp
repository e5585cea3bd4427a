/*
 * A progress window that implements the Progress interface. The constructor builds a status label,
 * a bar and, when asked, a Cancel button. The running operation then calls SetMaximum, Step and
 * SetStatus, and calls ProcessEvents so the window repaints and Cancel clicks are delivered. It
 * polls Cancelled between steps. The cancel flag only goes from false to true.
 */
#include "ui/ProgressDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mw {

ProgressDialog::ProgressDialog(QWidget* parent, bool showCancel, int steps, const QString& text)
    : QDialog(parent) {
    setWindowTitle(text);

    lblStatus = new QLabel(text, this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setTextFormat(Qt::PlainText);

    pbarLoad = new QProgressBar(this);
    pbarLoad->setObjectName("pbarLoad");
    // A negative step count is clamped to 0; with both ends at 0, Qt shows the bar as a busy
    // indicator rather than a percentage.
    pbarLoad->setRange(0, std::max(steps, 0));
    pbarLoad->setValue(0);
    // Roughly fifty average characters wide, so the bar keeps a usable width even when the status
    // text is short.
    pbarLoad->setMinimumWidth(pbarLoad->fontMetrics().averageCharWidth() * 50);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(pbarLoad);
    if (showCancel) {
        auto* buttons = new QDialogButtonBox(this);
        btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
        btnCancel->setText("Cancel");
        btnCancel->setObjectName("btnCancel");
        connect(btnCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
        layout->addWidget(buttons);
    }
    // The window takes its size from its contents and cannot be resized by hand; a longer status
    // text grows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressDialog::SetMaximum(int steps) {
    pbarLoad->setMaximum(std::max(steps, 0));
}

void ProgressDialog::Step() {
    // Clamped so extra steps keep the bar full: with maximum 10 and value 10, a further Step
    // leaves it at 10.
    pbarLoad->setValue(std::min(pbarLoad->value() + 1, pbarLoad->maximum()));
}

void ProgressDialog::SetStatus(const std::string& text) {
    const QString status = QString::fromStdString(text);
    lblStatus->setText(status);
    setWindowTitle(status);
}

void ProgressDialog::ProcessEvents() {
    // Without this, the Cancel click would not be handled until the operation ended, so cancelled_
    // would stay false while it runs.
    QCoreApplication::processEvents();
}

// QDialog::reject is not called, so Escape and the close button never close the window here; with
// no Cancel button shown they do nothing at all.
void ProgressDialog::reject() {
    // Escape and the window's close button ask for a cancel like the button does; the running
    // operation closes the window when it has stopped.
    if (btnCancel)
        cancelled_ = true;
}

} // namespace mw
