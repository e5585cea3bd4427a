#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace mw {

class EventPriorities;
class Tournament;
class WindowDialogs;

// "Event Priority & Order": the events in the order the scheduler takes them, each with its priority.
// Several events can be chosen and given one priority; OK writes the priorities to the events.
class EventPriorityDialog : public QDialog {
    Q_OBJECT
public:
    EventPriorityDialog(const Tournament& tournament, WindowDialogs& dialogs, QWidget* parent = nullptr);
    ~EventPriorityDialog() override;

    // The edited priorities, to be applied once the dialog closed with OK.
    const EventPriorities& Priorities() const { return *priorities_; }

    QListWidget* lstEvents;
    QLineEdit* edtPriority;
    QPushButton* btnUp;
    QPushButton* btnDown;

private:
    void fill();
    void selectionChanged();
    void showPriority();

    std::unique_ptr<EventPriorities> priorities_;
    bool filling_ = false;
};

} // namespace mw
