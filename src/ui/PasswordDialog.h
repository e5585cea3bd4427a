#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace mw {

// The password dialog: a caption, a prompt, one hidden text field, OK and Cancel. The tournament
// password, the lock-down and the unlock all use it with their own texts.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    PasswordDialog(const QString& caption, const QString& prompt, QWidget* parent = nullptr);
    QString Text() const;

    // Shows the dialog modally: the typed text, or nothing when it was cancelled.
    static std::optional<std::string> Ask(QWidget* parent, const std::string& caption,
                                          const std::string& prompt);

private:
    QLabel* lblPrompt;
    QLineEdit* edtPassword;
};

} // namespace mw
