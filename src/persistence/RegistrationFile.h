#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Player;
class Tournament;

// A player's registration from the web site's form: the player record, then the events asked for,
// each with the name of the partner the player gave.
struct RegistrationFile {
    struct Entry {
        int32_t EventID = 0;
        std::string PartnerName;
    };

    RegistrationFile();
    ~RegistrationFile();
    RegistrationFile(RegistrationFile&&) noexcept;
    RegistrationFile& operator=(RegistrationFile&&) noexcept;

    // Belongs to the tournament it was read for, but is not in its list of players yet.
    std::unique_ptr<Player> Registrant;
    std::vector<Entry> Entries;

    // Raises mw::Error "The registration file NAME cannot be read: " + the reason, for a file that is
    // missing, cut short or damaged.
    static RegistrationFile Read(const std::string& fileName, Tournament& owner);
    static RegistrationFile FromBytes(std::string_view bytes, Tournament& owner);
    // The bytes of such a file, as the web site writes them.
    static std::string Bytes(const Player& registrant, const std::vector<Entry>& entries);
};

} // namespace mw
