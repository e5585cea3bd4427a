#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace mw {

class Tournament;
class WindowDialogs;

// "Email Player(s)": one e-mail written once and sent to each ticked player with an address, one
// message per player, with attachments. The server and the sender are remembered per tournament file
// ("EmailPlayerFormSMTPServer", "EmailPlayerFormSendersEmail", and the port as "EmailPlayerFormSMTPPort")
// from opening to closing.
class EmailPlayerDialog : public QDialog {
    Q_OBJECT
public:
    // Player 0 ticks every player; another ticks only that one.
    EmailPlayerDialog(const Tournament& tournament, int32_t playerID, WindowDialogs& dialogs,
                      QWidget* parent = nullptr);

    void done(int result) override;

private:
    void fillPlayers(int32_t playerID);
    void tickAll(bool ticked);
    void addAttachment();
    void removeAttachment();
    void send();
    void readSettings();
    void writeSettings() const;

    const Tournament& tournament_;
    WindowDialogs& dialogs_;

    QLineEdit* edtSMTPServer;
    QSpinBox* spnPort;
    QLineEdit* edtFrom;
    QLineEdit* edtSubject;
    QPlainTextEdit* memBody;
    QListWidget* lstSendTo;
    QListWidget* lstAttachments;
    QPushButton* btnSend;
};

} // namespace mw
