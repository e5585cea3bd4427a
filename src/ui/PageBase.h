#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

namespace mw {

class Security;
class MainWindow;
class Tournament;

// The base of every page docked in the main window. A page edits the open tournament directly; the
// window tells it before and after the tournament is changed or replaced behind its back.
class PageBase : public QWidget {
    Q_OBJECT
public:
    PageBase(MainWindow* main, Tournament& tournament, QWidget* parent = nullptr);

    // Stores what the page must restore (selection, scroll position) before the model changes.
    virtual void SaveViewState() {}
    // Re-reads the model and restores the stored state.
    virtual void RefreshView() {}
    // Whether the page may close now (a page with an unfinished edit can refuse).
    virtual bool CloseQuery() { return true; }
    // The tournament was replaced (undo, opening): the page now edits the new one.
    void SetTournament(Tournament& tournament);

    // Sends the changed tournament to the sharing peers; nothing is shared yet.
    void SendUpdate() {}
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
    Tournament& tournament() const { return *tournament_; }
    MainWindow* mainWindow() const { return main_; }

private:
    MainWindow* main_;
    Tournament* tournament_;
};

} // namespace mw
