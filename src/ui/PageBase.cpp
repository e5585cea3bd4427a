#include "ui/PageBase.h"

#include "model/Tournament.h"
#include "ui/MainWindow.h"

#include <QSettings>

#include <filesystem>

namespace mw {

namespace {

// Page view settings live in a group of their own per tournament file: "Settings_" + the file's name.
QString ViewGroup(const Tournament& tournament) {
    return "Settings_" +
           QString::fromStdString(std::filesystem::path(tournament.FileName).filename().string());
}

QString ViewKey(const std::string& page, const std::string& setting) {
    return QString::fromStdString(page + "Form" + setting);
}

} // namespace

PageBase::PageBase(MainWindow* main, Tournament& tournament, QWidget* parent)
    : QWidget(parent), main_(main), tournament_(&tournament) {}

void PageBase::SetTournament(Tournament& tournament) {
    tournament_ = &tournament;
    RefreshView();
}

void PageBase::SetStatusText(const std::string& text) {
    if (main_)
        main_->SetStatusText(text);
}

void PageBase::ResetStatusText() {
    if (main_)
        main_->ResetStatusText();
}

bool PageBase::CheckPassword() {
    return main_ && main_->CheckPassword();
}

bool PageBase::CheckRight(int32_t Security::*right) {
    return main_ && main_->CheckRight(right);
}

void PageBase::PushUndo(const std::string& label) {
    if (main_)
        main_->PushUndo(label);
}

std::string PageBase::ViewSetting(const std::string& page, const std::string& setting) const {
    if (tournament_->FileName.empty())
        return {};
    QSettings settings("Galewood", "kvt");
    settings.beginGroup(ViewGroup(*tournament_));
    return settings.value(ViewKey(page, setting)).toString().toStdString();
}

void PageBase::SetViewSetting(const std::string& page, const std::string& setting,
                              const std::string& value) const {
    if (tournament_->FileName.empty())
        return;
    QSettings settings("Galewood", "kvt");
    settings.beginGroup(ViewGroup(*tournament_));
    settings.setValue(ViewKey(page, setting), QString::fromStdString(value));
}

} // namespace mw
