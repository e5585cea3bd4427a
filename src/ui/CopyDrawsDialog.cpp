/*
 * Lists the given events by name in a combo box that carries each event's ID as item data, and
 * hands back the ID that was picked. Choose runs the dialog modally and reads the choice only
 * after OK. Chosen yields nothing when the event list was empty.
 */
#include "ui/CopyDrawsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace mw {

CopyDrawsDialog::CopyDrawsDialog(const std::vector<std::pair<int32_t, std::string>>& events, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmCopyDraws");
    setWindowTitle("Copy Draw From Event");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    cboCopyEvent = new QComboBox(this);
    cboCopyEvent->setObjectName("cboCopyEvent");
    // The ID is stored as the item's data, so two events with the same name still map to different
    // IDs.
    for (const auto& [id, name] : events)
        cboCopyEvent->addItem(QString::fromStdString(name), id);
    form->addRow("&Event to copy the draws from", cboCopyEvent);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<int32_t> CopyDrawsDialog::Chosen() const {
    // An empty list leaves the index at -1; otherwise the first event is preselected, so OK
    // returns an ID whenever any events exist.
    if (cboCopyEvent->currentIndex() < 0)
        return std::nullopt;
    return cboCopyEvent->currentData().toInt();
}

std::optional<int32_t> CopyDrawsDialog::Choose(QWidget* parent,
                                               const std::vector<std::pair<int32_t, std::string>>& events) {
    CopyDrawsDialog dialog(events, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

} // namespace mw
