/*
 * Declares the Qt implementation of the window's dialog interface, one override per request. Each
 * request shows its dialog over owner() and returns only when that dialog closes, except
 * ShowProgress, whose window stays open. The only state is the main window pointer given at
 * construction. It is the parent when no modal dialog is open and always the parent of progress
 * dialogs. Answers come back as std strings, optionals, bools and in-out references, so callers of
 * the interface handle no Qt types.
 */
#pragma once

#include "ui/WindowDialogs.h"

class QWidget;

namespace mw {

// The real dialogs, modal over the main window; every message box carries the application title.
class ModalDialogs : public WindowDialogs {
public:
    // The main window is stored, not owned. Dialogs are parented to it, so it must outlive this
    // object.
    explicit ModalDialogs(QWidget* parent) : parent_(parent) {}

    std::optional<std::string> AskPassword(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& question) override;
    void ShowMessage(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& question) override;
    // Returns the index of the chosen caption; Escape gives the last index. An empty list returns
    // 0 without showing a box.
    size_t AskChoice(const std::string& question, const std::vector<std::string>& buttons) override;
    std::optional<std::string> ChooseFileToOpen(const std::string& current) override;
    std::optional<std::string> ChooseFileToSave(const std::string& current) override;
    std::optional<std::string> ChooseDirectory(const std::string& current) override;
    std::optional<std::string> ChooseFileOfTypeToOpen(const std::string& caption, const std::string& filter,
                                                      const std::vector<std::string>& folders) override;
    std::optional<std::string> ChooseFileOfTypeToSave(const std::string& caption, const std::string& filter,
                                                      const std::string& current) override;
    void ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) override;
    bool AskWithCheck(const std::string& question, bool& dontShowAgain) override;
    void WarnWithCheck(const std::string& text, bool& dontShowAgain) override;
    bool RankTeams(Event& event) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& question,
                                       const std::string& initial) override;
    std::optional<std::string> AskLongText(const std::string& caption, const std::string& question,
                                           const std::string& initial) override;
    bool SelectGenerateTemplate(Tournament& tournament) override;
    void EditDrawPlacementTemplate(Tournament& tournament) override;
    std::optional<MatchResult> EnterMatchResult(const Event& event, const Match& match) override;
    std::optional<DateTime> AskDateTime(const std::string& caption, const std::string& question,
                                        DateTime initial) override;
    std::optional<int32_t> AskNumber(const std::string& caption, const std::string& question,
                                     int32_t initial) override;
    std::optional<int32_t>
    ChooseEventToCopy(const std::vector<std::pair<int32_t, std::string>>& events) override;
    bool RunCostWizard(CostEditing::CostWizard& wizard) override;
    bool ConfirmPlayerCsvImport(const PlayerCsvFile::Contents& contents, DateOrder& order) override;
    std::unique_ptr<PlayerRegistration> TakePlayerRegistration(Tournament& tournament) override;
    void EmailPlayers(const Tournament& tournament, int32_t playerID) override;
    std::optional<ConnectTarget> AskConnectTarget() override;
    bool EditSecurity(Security& security) override;
    void ShowAbout(const std::string& versionText) override;
    void OpenHelp(const std::string& topic) override;
    // The returned dialog is window-modal over the main window and owned by the caller. Destroying
    // it closes it.
    std::unique_ptr<Progress> ShowProgress(const std::string& caption, int steps, bool showCancel) override;

private:
    // The window the next dialog is modal over: the open modal dialog if any, else the main window.
    QWidget* owner() const;

    // Main window given at construction: owner()'s fallback and ShowProgress's fixed parent.
    QWidget* parent_;
};

} // namespace mw
