#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace mw {

class Prompts;
class Security;

// The "Security" options dialog: the "Setup" page (password, time-out, the three options and
// "Clear Password") and one page per group of rights. The stored password is a hash and cannot be
// shown, so both password fields start empty: left empty they keep the password, filled they replace
// it, and "Clear Password" removes it.
class SecurityDialog : public QDialog {
    Q_OBJECT
public:
    // Messages (the mismatch refusal) go through the prompts.
    SecurityDialog(const Security& security, Prompts& prompts, QWidget* parent = nullptr);

    // Refused while the two password fields differ: the message is shown and "Setup" comes to the front.
    void accept() override;
    // Writes the dialog's state into the record: a typed password (which empties EnteredPassword),
    // the clearing, the time-out and every flag. Called after the dialog was accepted.
    void ApplyTo(Security& security) const;

private:
    QWidget* buildSetupPage(const Security& security);
    void buildRightPages(const Security& security);
    void clearPassword();

    Prompts& prompts_;
    QTabWidget* tabs;
    QLineEdit* edtPassword;
    QLineEdit* edtConfirmPassword;
    QCheckBox* chkSecurityEnabled;
    QSpinBox* edtTimeOut;
    QCheckBox* chkPassRequiredOnTimeOut;
    QCheckBox* chkPassOnLoad;
    QLabel* lblPasswordNote;
    QPushButton* btnClearPassword;
    QListWidget* lstPages;
    const bool hasPassword_;
    bool clearRequested_ = false;
    // One box per right, in the order of Security::Rights().
    std::vector<QCheckBox*> rightBoxes_;
};

} // namespace mw
