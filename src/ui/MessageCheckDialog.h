#pragma once

#include <QDialog>

#include <string>

class QCheckBox;

namespace mw {

// A message or a Yes/No question with a "Dont show me this again" box; the caller remembers the
// box's answer for as long as the program runs.
class MessageCheckDialog : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { YesNo, Ok };

    MessageCheckDialog(const QString& text, Buttons buttons, QWidget* parent = nullptr);
    bool DontShowAgain() const;

    // Yes/No: true only for Yes; dontShowAgain reports the box.
    static bool Ask(QWidget* parent, const std::string& question, bool& dontShowAgain);
    // OK only.
    static void Warn(QWidget* parent, const std::string& text, bool& dontShowAgain);

private:
    QCheckBox* chkDontShow;
};

} // namespace mw
