#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace CLI {
class App;
} // namespace CLI

namespace mw {

// The editing commands on the parser: player, event, draw, entry, team, venue, court, cost and checkin.
// Each, when chosen, leaves the work to run in chosen.
class EditingCommandLine {
public:
    EditingCommandLine(CLI::App& app, std::function<int()>& chosen, std::ostream& out, std::ostream& err);
    ~EditingCommandLine();
    EditingCommandLine(const EditingCommandLine&) = delete;
    EditingCommandLine& operator=(const EditingCommandLine&) = delete;

private:
    struct Arguments;

    CLI::App* group(const char* name, const char* description);
    CLI::App* command(CLI::App* group, const char* name, const char* description);
    void choose(CLI::App* command, std::function<int()> run);
    void identifier(CLI::App* command, const char* option, int32_t& id, const char* record);
    void fields(CLI::App* command, const std::string& names);
    void yes(CLI::App* command, const char* question);
    void json(CLI::App* command);

    void definePlayerCommands();
    void defineEventCommands();
    void defineDrawCommands();
    void defineEntryCommands();
    void defineVenueCommands();
    void defineCourtCommands();
    void defineCostCommands();
    void defineTournamentCommands();
    void defineCheckInCommand();

    CLI::App& app_;
    std::function<int()>& chosen_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Arguments> args_;
};

} // namespace mw
