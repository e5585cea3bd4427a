#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;

namespace mw {

// "Copy Draw From Event": the event whose draws are copied into the current one, chosen from the
// tournament's events by name.
class CopyDrawsDialog : public QDialog {
    Q_OBJECT
public:
    CopyDrawsDialog(const std::vector<std::pair<int32_t, std::string>>& events, QWidget* parent = nullptr);
    // The chosen event, or nothing when there is none.
    std::optional<int32_t> Chosen() const;

    // Shows the dialog modally; nothing when it was cancelled.
    static std::optional<int32_t> Choose(QWidget* parent,
                                         const std::vector<std::pair<int32_t, std::string>>& events);

private:
    QComboBox* cboCopyEvent;
};

} // namespace mw
