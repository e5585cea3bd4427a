#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace mw {

// "Load Errors": the messages collected while a file failed to load, and below them what the program
// does to keep the damaged original (when there is such a note).
class LoadErrorDialog : public QDialog {
    Q_OBJECT
public:
    LoadErrorDialog(const std::vector<std::string>& errors, const std::string& note,
                    QWidget* parent = nullptr);

private:
    QListWidget* lstErrors;
};

} // namespace mw
