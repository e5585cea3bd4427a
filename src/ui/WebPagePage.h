#pragma once

#include "ui/PageBase.h"

#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace mw {

// The Web Page tab: where and how the tournament's web site is published (FTP and the local folder),
// what it shows, and the buttons that publish it now, with the log of what was done.
class WebPagePage : public PageBase {
    Q_OBJECT
public:
    explicit WebPagePage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void LogLine(const std::string& line) override;

    QLineEdit* edtFTPAddress;
    QSpinBox* edtFTPPort;
    QLineEdit* edtUsername;
    QLineEdit* edtPassword;
    QCheckBox* chkPassive;
    QLineEdit* edtFTPDirectory;
    QCheckBox* chkDeleteOldFiles;
    QLineEdit* edtLocalDirectory;
    QPushButton* btnBrowse;
    QSpinBox* edtUpdateInterval;
    QCheckBox* chkRegistration;
    QCheckBox* chkCosts;
    QCheckBox* chkVenues;
    QCheckBox* chkDraws;
    QLineEdit* edtRegistrationEmail;
    QListWidget* lstReports;
    QPushButton* btnSendNow;
    QPushButton* btnUpdateNow;
    QPlainTextEdit* memLog;

private:
    QWidget* newFtpBox();
    QWidget* newLocalBox();
    QWidget* newContentBox();
    template <typename Value> void store(Value Tournament::*field, Value value);
    void storeReports();
    void browse();
    void sendNow();
    void updateNow();

    bool loading_ = false;
};

} // namespace mw
