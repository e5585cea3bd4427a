/*
 * Lets the user choose the scheduling priority of events through an EventPriorities model that
 * holds the list texts, the selection and the priority text. Typing a priority or pressing + or -
 * changes the model first, then fill rebuilds the list from it, because a new priority can reorder
 * the events. Selection changes flow back through selectionChanged, which ignores the signals
 * raised while fill is rebuilding. showPriority keeps the edit box in step with the model.
 */
#include "ui/EventPriorityDialog.h"

#include "commands/EventPriorities.h"
#include "ui/WindowDialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace mw {

EventPriorityDialog::EventPriorityDialog(const Tournament& tournament, WindowDialogs& dialogs,
                                         QWidget* parent)
    : QDialog(parent), priorities_(std::make_unique<EventPriorities>(tournament)) {
    setObjectName("frmEventPriority");
    setWindowTitle("Event Priority & Order");
    auto* rows = new QVBoxLayout(this);
    auto* hint = new QLabel("Events of priority 1 are scheduled first, together, then those of priority 2, "
                            "and so on. Choose one or more events and type their priority.",
                            this);
    hint->setWordWrap(true);
    rows->addWidget(hint);
    lstEvents = new QListWidget(this);
    lstEvents->setObjectName("lstEvents");
    // Extended selection lets several events take one typed priority at once.
    lstEvents->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(lstEvents, 1);

    auto* edit = new QHBoxLayout();
    edtPriority = new QLineEdit(this);
    edtPriority->setObjectName("edtPriority");
    btnUp = new QPushButton("+", this);
    btnUp->setObjectName("spnPriorityUp");
    btnDown = new QPushButton("-", this);
    btnDown->setObjectName("spnPriorityDown");
    auto* label = new QLabel("&Priority", this);
    label->setBuddy(edtPriority);
    edit->addWidget(label);
    edit->addWidget(edtPriority, 1);
    edit->addWidget(btnUp);
    edit->addWidget(btnDown);
    rows->addLayout(edit);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The lambda keeps a reference to dialogs, so the WindowDialogs object must outlive this
    // dialog.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [&dialogs] { dialogs.OpenHelp("Auto_Schedule_Priority_Dialog"); });
    rows->addWidget(buttons);

    connect(lstEvents, &QListWidget::itemSelectionChanged, this, &EventPriorityDialog::selectionChanged);
    // textEdited fires only for the user's typing, not for the setText in showPriority, so
    // updating the box never loops back into the model.
    connect(edtPriority, &QLineEdit::textEdited, this, [this](const QString& text) {
        priorities_->SetPriorityText(text.toStdString());
        fill();
    });
    connect(btnUp, &QPushButton::clicked, this, [this] {
        priorities_->Up();
        fill();
    });
    connect(btnDown, &QPushButton::clicked, this, [this] {
        priorities_->Down();
        fill();
    });
    fill();
}

EventPriorityDialog::~EventPriorityDialog() = default;

// The list in the scheduler's order, the chosen events still chosen after a re-sort.
void EventPriorityDialog::fill() {
    // filling_ stays true until the end of this scope; clearing and reselecting emit
    // itemSelectionChanged, which would otherwise push a partial selection back into the model.
    const QScopedValueRollback quiet(filling_, true);
    lstEvents->clear();
    for (const std::string& text : priorities_->ItemTexts())
        lstEvents->addItem(QString::fromStdString(text));
    // The model's selected rows must lie within the list it has just produced.
    for (const size_t row : priorities_->SelectedRows())
        lstEvents->item(static_cast<int>(row))->setSelected(true);
    showPriority();
}

void EventPriorityDialog::selectionChanged() {
    if (filling_)
        return;
    std::vector<size_t> rows;
    for (int row = 0; row < lstEvents->count(); ++row) {
        if (lstEvents->item(row)->isSelected())
            rows.push_back(static_cast<size_t>(row));
    }
    priorities_->SelectRows(rows);
    showPriority();
}

void EventPriorityDialog::showPriority() {
    const QString text = QString::fromStdString(priorities_->PriorityText());
    // The text is set only when it differs, so the box is not rewritten with the same text while
    // the user is typing.
    if (edtPriority->text() != text)
        edtPriority->setText(text);
}

} // namespace mw
