/*
 * Tracks which registered field is being typed in, and decides for each value a page shows whether
 * it replaces the field's text, waits as the value another desk gave, or ends the typing.
 * Keystrokes reach typed(), which finishes any other field's edit and stores through the field's
 * Save. Enter, focus loss or Finish end the edit, and there a waiting value from another desk wins
 * over the typed text. show() and drop() put page values in under showing_, so a plain text
 * field's change signal is not taken for typing; fields_ and typing_ are the state they all share.
 */
#include "ui/TypedFields.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <utility>

namespace mw {

TypedFields::TypedFields(QObject* parent) : QObject(parent) {}

void TypedFields::Add(QLineEdit* field, Store store, Stored when) {
    // Shown starts as the text the field holds now, and the owner as 0 until the first Show.
    fields_[field] = Field{std::move(store), when, 0, field->text(), std::nullopt};
    // textEdited fires only for the organiser's edits, not for setText, so values put in by Show
    // never arrive here.
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) { typed(field, text); });
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (typing_ == field)
            Finish();
    });
    // Erasing on destruction keeps the map from holding a pointer to a widget that is gone.
    connect(field, &QObject::destroyed, this, [this, field] { fields_.erase(field); });
}

void TypedFields::Add(QPlainTextEdit* field, Store store) {
    fields_[field] = Field{std::move(store), Stored::AsTyped, 0, field->toPlainText(), std::nullopt};
    connect(field, &QPlainTextEdit::textChanged, this, [this, field] {
        if (!showing_)
            typed(field, field->toPlainText());
    });
    // A plain text field takes Enter as a new line: its edit ends when the focus leaves it.
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this, field] { fields_.erase(field); });
}

void TypedFields::Show(QLineEdit* field, const QString& text, int64_t owner) {
    show(field, text, owner, [&] { field->setText(text); });
}

void TypedFields::Show(QPlainTextEdit* field, const QString& text, int64_t owner) {
    show(field, text, owner, [&] {
        // Unchanged text is not put again; setPlainText would also clear the field's undo history.
        if (field->toPlainText() != text)
            field->setPlainText(text);
    });
}

// Only fields whose current owner is from move to to; owners keyed with other numbers are left as
// they are.
void TypedFields::Follow(int64_t from, int64_t to) {
    for (auto& [field, state] : fields_) {
        if (state.Owner == from)
            state.Owner = to;
    }
}

void TypedFields::show(QWidget* field, const QString& text, int64_t owner, const std::function<void()>& put) {
    const auto found = fields_.find(field);
    // A field that was never added is simply given the text.
    if (found == fields_.end())
        return put();
    Field& state = found->second;
    // The new owner is recorded in every case; ownerChanged is true when it differs, e.g. the
    // field turning from venue 3 to venue 4.
    const bool ownerChanged = std::exchange(state.Owner, owner) != owner;
    // Typing meant for a record the field no longer shows cannot be kept, so it is dropped and the
    // new value put in.
    if (typing_ == field && ownerChanged)
        return drop(field, state, text, put);
    if (typing_ == field) {
        // The typed text stored in the tournament comes back when the page refreshes; anything else that
        // differs from what the field showed came from another desk.
        if (text != textOf(field) && text != state.Shown)
            state.Arrived = text;
        return;
    }
    // Not typing: this value becomes the baseline that the next typing starts from.
    state.Shown = text;
    const QScopedValueRollback guard(showing_, true);
    put();
}

void TypedFields::drop(QWidget* field, Field& state, const QString& text, const std::function<void()>& put) {
    // Read before put() replaces it, so Dropped can report what was lost.
    const QString typed = textOf(field);
    typing_ = nullptr;
    state.Arrived.reset();
    state.Shown = text;
    {
        const QScopedValueRollback guard(showing_, true);
        put();
    }
    // Dropped runs only when something typed is lost, that is, when it differs from the value now
    // shown.
    if (Dropped && typed != text)
        Dropped(field, typed);
    if (Finished)
        Finished();
}

void TypedFields::typed(QWidget* field, const QString& text) {
    const auto found = fields_.find(field);
    if (found == fields_.end())
        return;
    // Typing into a second field ends the first field's edit, storing it, before this one begins.
    if (typing_ && typing_ != field)
        Finish();
    // The first keystroke of an edit starts with no value from another desk waiting.
    if (!typing_) {
        typing_ = field;
        found->second.Arrived.reset();
    }
    // WhenLeft fields store nothing here; Finish stores them.
    if (found->second.When == Stored::AsTyped)
        store(found->second, text);
}

void TypedFields::store(Field& state, const QString& text) {
    // storing_ lets Storing() tell the page that the change it sees came from this store.
    const QScopedValueRollback guard(storing_, true);
    state.Save(text);
}

void TypedFields::Finish() {
    QWidget* const field = typing_;
    if (!field)
        return;
    // Cleared first, so a Finish reached again from the stores or callbacks below returns at once.
    typing_ = nullptr;
    const auto found = fields_.find(field);
    if (found != fields_.end()) {
        Field& state = found->second;
        const QString typed = textOf(field);
        // An Arrived value equal to the typed text means both desks agree, which takes the else
        // branch.
        if (state.Arrived && *state.Arrived != typed) {
            // The other desk's value reached the server first: the tournament and the field take it.
            const QString theirs = *std::exchange(state.Arrived, std::nullopt);
            {
                const QScopedValueRollback guard(showing_, true);
                putText(field, theirs);
            }
            store(state, theirs);
            state.Shown = theirs;
            if (Overtaken)
                Overtaken(field, theirs, typed);
        } else {
            // A change from another desk to the record may have replaced what was stored of the typing.
            state.Arrived.reset();
            // The typed text is stored once more, for AsTyped fields too, so the record ends with
            // it.
            store(state, typed);
            state.Shown = typed;
        }
    }
    if (Finished)
        Finished();
}

bool TypedFields::eventFilter(QObject* watched, QEvent* event) {
    // A popup such as a context menu takes the focus without ending the edit.
    if (event->type() == QEvent::FocusOut && typing_ == watched &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        Finish();
    return QObject::eventFilter(watched, event);
}

QString TypedFields::textOf(QWidget* field) {
    if (const auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    // Any other widget type reads as empty.
    return {};
}

void TypedFields::putText(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setPlainText(text);
}

} // namespace mw
