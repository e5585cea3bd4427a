#pragma once

#include "ui/WindowDialogs.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QSpinBox;

namespace mw {

class Prompts;

// "Connect To Machine": the other workstation's address and port, remembered as "ServerAddress" and
// "ConnectPort", and its sharing passphrase (never remembered). Connect with an empty address says so
// and keeps the dialog open.
class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    ConnectDialog(Prompts& prompts, QWidget* parent = nullptr);

    ConnectTarget Target() const;
    void accept() override;

    // Shows the dialog: the target, stored for next time, or nothing when cancelled.
    static std::optional<ConnectTarget> Ask(Prompts& prompts, QWidget* parent);

private:
    Prompts& prompts_;
    QLineEdit* edtAddress;
    QSpinBox* edtPort;
    QLineEdit* edtPassphrase;
};

} // namespace mw
