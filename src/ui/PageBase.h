#pragma once

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "ui/TypedFields.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class PageHost;
class Security;
class Tournament;
struct ChangeNotice;

// The base of every page docked in the main window. A page shows the session's tournament and changes it
// only through edit commands run in Apply, whose notices the window hands to the other pages (not back
// to the page that made the change, which knows what it changed).
class PageBase : public QWidget {
    Q_OBJECT
public:
    PageBase(PageHost& host, QWidget* parent = nullptr);

    // Stores what the page must restore (selection, scroll position) before the model changes.
    virtual void SaveViewState() {}
    // Re-reads the model and restores the stored state.
    virtual void RefreshView() {}
    // Whether the page may close now (a page with an unfinished edit can refuse).
    virtual bool CloseQuery() { return true; }
    // The session now holds another tournament object (undo, a schedule, opening): a page drops every
    // pointer into the old one. By default it re-reads everything.
    virtual void TournamentReplaced() { RefreshView(); }
    // A line of what a long operation (publishing the site) is doing; a page with a log shows it.
    virtual void LogLine(const std::string& /*line*/) {}
    // A change made elsewhere; by default the page re-reads everything.
    virtual void TournamentChanged(const ChangeNotice& notice);
    // The window hands every notice here; those of the page's own edits are not passed on.
    void NoticeArrived(const ChangeNotice& notice);

    // A record this desk added was given another number by the server: a page showing it follows it.
    virtual void RecordRenumbered(ChangeNotice::Object /*type*/, int32_t /*from*/, int32_t /*to*/) {}
    // Whether a text field of the page is being typed in; FinishTyping ends that edit as leaving the
    // field does (before the window saves, closes or runs a command).
    bool Typing() const { return typed_.Typing(); }
    void FinishTyping() { typed_.Finish(); }

    // While the system is locked down a page shows the tournament but changes nothing: every input of
    // the page is made read-only or disabled, and given back as it was.
    virtual void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    void SetStatusText(const std::string& text);
    void ResetStatusText();
    bool CheckPassword();
    bool CheckRight(int32_t Security::*right);
    void PushUndo(const std::string& label);

    // A view setting of this page, kept per tournament file under the page's name ("TeamsForm" +
    // setting); empty without a file name.
    std::string ViewSetting(const std::string& page, const std::string& setting) const;
    void SetViewSetting(const std::string& page, const std::string& setting, const std::string& value) const;

protected:
    Tournament& tournament() const;
    // The page's text fields: each stores as typed, and other desks hear of it when the edit ends.
    TypedFields& typedFields() { return typed_; }
    PageHost& host() const { return host_; }
    // Runs one of the page's own edits with the session's edit context; nothing while read-only.
    template <typename Edit> void Apply(Edit&& edit) {
        if (readOnly_)
            return;
        // Any other command of the page (a button pressed by its access key, say) ends the typing first.
        if (!typed_.Storing())
            typed_.Finish();
        const QScopedValueRollback applying(applying_, true);
        edit(edits());
    }

private:
    EditPrompts& edits() const;

    PageHost& host_;
    TypedFields typed_;
    bool readOnly_ = false;
    bool applying_ = false;
    // The inputs the lock-down disabled, to be enabled again when it ends.
    std::vector<QPointer<QWidget>> lockedInputs_;
};

// A view setting kept per tournament file, under the group of the file's name, named page + "Form" +
// setting; empty, and not stored, for a tournament without a file.
std::string FileViewSetting(const Tournament& tournament, const std::string& page,
                            const std::string& setting);
void SetFileViewSetting(const Tournament& tournament, const std::string& page, const std::string& setting,
                        const std::string& value);

} // namespace mw
