/*
 * Shows and sets the tournament's own fields. Showing takes the full JSON dump and removes the
 * record lists. Setting first refuses any secret field, then parses the fields and applies them
 * inside a Change guarded by the Tournament tab.
 */
#include "cli/TournamentCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/JsonDump.h"
#include "cli/ListsJson.h"
#include "cli/RecordFields.h"
#include "cli/TerminalSafeOutput.h"
#include "model/Security.h"
#include "model/Tournament.h"

#include <array>
#include <ostream>
#include <utility>

namespace mw {

namespace {

using Json = nlohmann::ordered_json;

// The tournament's own fields: what the dump holds without its records.
Json settingsJson(const Tournament& tournament) {
    Json json = TournamentToJson(tournament);
    // Erasing a key the dump lacks does nothing.
    for (const char* records : {"Events", "Players", "Venues", "Costs", "Security"})
        json.erase(records);
    return json;
}

// "Name: Club Open", one field a line; a list is written with commas.
std::string settingsText(const Tournament& tournament) {
    std::string text;
    const Json settings = settingsJson(tournament);
    for (const auto& [name, value] : settings.items()) {
        std::string shown;
        // Strings are shown raw; other values are written as JSON, and list items are joined by
        // commas, so ["a","b"] shows as "a","b".
        if (value.is_string())
            shown = value.get<std::string>();
        else if (value.is_array())
            for (const Json& item : value)
                shown += (shown.empty() ? "" : ",") + item.dump();
        else
            shown = value.dump();
        text += name + ": " + OneLine(shown) + "\n";
    }
    return text;
}

// The secrets and where the window sets each.
constexpr std::array<std::pair<const char*, const char*>, 4> Secrets = {{
    {"FTPPassword", "on the Web Page page"},
    {"SharingPassphrase", "on the Tournament page"},
    {"SharingVerifier", "on the Tournament page, as the sharing passphrase"},
    {"Password", "in the Security dialog"},
}};

bool refuseSecrets(const std::vector<std::string>& fields, std::ostream& err) {
    for (const std::string& field : fields) {
        // The name is the text before '='; a field without '=' is compared whole. Matching is
        // exact and case-sensitive.
        const std::string name = field.substr(0, field.find('='));
        for (const auto& [secret, where] : Secrets) {
            if (name != secret)
                continue;
            err << secret << " is not set from the command line, where others can read it: set it " << where
                << " of the window.\n";
            return true;
        }
    }
    return false;
}

} // namespace

int TournamentShowCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    return run.Show(
        fileName, [json](const Tournament& t) { return json ? JsonText(settingsJson(t)) : settingsText(t); });
}

int TournamentSetCommand(const std::string& fileName, const std::vector<std::string>& fields,
                         std::ostream& out, std::ostream& err) {
    // Both checks end with ExitUsage before the file is opened.
    if (NoFieldsGiven(fields, err) || refuseSecrets(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(TournamentFields(), fields, "the tournament", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::TournamentTab, [&] {
        ApplyFields(*changes, run.Current(), run.Edits());
        return true;
    });
}

} // namespace mw
