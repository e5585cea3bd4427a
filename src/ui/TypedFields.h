#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace mw {

// A page's text fields as the organiser types in them. Each keystroke is stored as it always was; the
// edit of a field ends with Enter, the focus leaving it, typing in another field, or Finish, and only
// then do other desks hear of it (the window holds back what is sent meanwhile). A value that arrives
// from another desk while a field is typed in does not overwrite it: once the edit ends, a value another
// desk gave that field meanwhile stands, and the page is told so. Each value shown names its owner (the
// record it belongs to): when the field comes to show another record's value, the typing is dropped
// rather than stored into a record it was not meant for.
class TypedFields : public QObject {
    Q_OBJECT
public:
    using Store = std::function<void(const QString& text)>;

    explicit TypedFields(QObject* parent = nullptr);

    // When a field's typing is stored: at each keystroke (and again when the edit ends), or only when the
    // edit ends.
    enum class Stored { AsTyped, WhenLeft };
    // Stores the changes the organiser types into the field.
    void Add(QLineEdit* field, Store store, Stored when = Stored::AsTyped);
    void Add(QPlainTextEdit* field, Store store);
    // Puts the owner's value into the field, unless the field is being typed in for that owner.
    void Show(QLineEdit* field, const QString& text, int64_t owner = 0);
    void Show(QPlainTextEdit* field, const QString& text, int64_t owner = 0);
    // The owner of the fields is known by another number now (the server renumbered the record).
    void Follow(int64_t from, int64_t to);
    // The owner key of a record by its numbers: a player, an event's draw, a draw's match ...
    static constexpr int64_t Owner(int32_t id, int32_t child = 0, int32_t grandchild = 0) {
        return (static_cast<int64_t>(id) << 32) ^ (static_cast<int64_t>(child) << 16) ^ grandchild;
    }

    // Whether a field is being typed in.
    bool Typing() const { return typing_ != nullptr; }
    // Whether a field's typing is being stored now.
    bool Storing() const { return storing_; }
    // Ends the edit in progress as leaving the field does.
    void Finish();

    // After an edit ended.
    std::function<void()> Finished;
    // Another desk changed the field while it was typed in: its value stands, the one typed does not.
    std::function<void(QWidget* field, const QString& theirs, const QString& typed)> Overtaken;
    // The field came to show another record while it was typed in (its own was removed or left): the
    // typing was dropped.
    std::function<void(QWidget* field, const QString& typed)> Dropped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        Store Save;
        Stored When = Stored::AsTyped;
        int64_t Owner = 0;
        // What the field showed of the tournament when the typing began, and what another desk gave it
        // since.
        QString Shown;
        std::optional<QString> Arrived;
    };

    void typed(QWidget* field, const QString& text);
    void show(QWidget* field, const QString& text, int64_t owner, const std::function<void()>& put);
    void drop(QWidget* field, Field& state, const QString& text, const std::function<void()>& put);
    static QString textOf(QWidget* field);
    static void putText(QWidget* field, const QString& text);
    void store(Field& state, const QString& text);

    std::map<QWidget*, Field> fields_;
    QPointer<QWidget> typing_;
    // Set while a value is put into a field, which a plain text field reports as a change.
    bool showing_ = false;
    bool storing_ = false;
};

} // namespace mw
