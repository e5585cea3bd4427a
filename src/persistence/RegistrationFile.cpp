#include "persistence/RegistrationFile.h"

#include "model/Error.h"
#include "model/Player.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/RecordIO.h"
#include "persistence/WholeFile.h"

namespace mw {

RegistrationFile::RegistrationFile() = default;
RegistrationFile::~RegistrationFile() = default;
RegistrationFile::RegistrationFile(RegistrationFile&&) noexcept = default;
RegistrationFile& RegistrationFile::operator=(RegistrationFile&&) noexcept = default;

RegistrationFile RegistrationFile::Read(const std::string& fileName, Tournament& owner) {
    try {
        return FromBytes(ReadWholeFile(fileName), owner);
    } catch (const std::exception& e) {
        throw Error("The registration file " + fileName + " cannot be read: " + e.what());
    }
}

namespace {

// What the reader had reached when it stopped, for the message of a damaged file.
struct ReadingTally {
    const Player* Registrant = nullptr;
    int32_t EntryCount = -1;
    size_t EntriesRead = 0;
};

// "Reading stopped at byte 57 of 120, in entry 2 of 3. Read before the damage: the player Ann Lee and
// 1 of 3 entries."
std::string stoppedAt(const BinaryReader& reader, size_t size, const ReadingTally& tally) {
    std::string text =
        "Reading stopped at byte " + std::to_string(reader.Position()) + " of " + std::to_string(size) + ", ";
    if (!tally.Registrant)
        text += "in the player's details";
    else if (tally.EntryCount < 0)
        text += "at the number of events asked for";
    else
        text +=
            "in entry " + std::to_string(tally.EntriesRead + 1) + " of " + std::to_string(tally.EntryCount);
    text += ". Read before the damage: ";
    if (!tally.Registrant)
        return text + "nothing.";
    text += "the player " + tally.Registrant->FirstLastName();
    if (tally.EntryCount > 0)
        text += " and " + std::to_string(tally.EntriesRead) + " of " + std::to_string(tally.EntryCount) +
                (tally.EntryCount == 1 ? " entry" : " entries");
    return text + ".";
}

} // namespace

RegistrationFile RegistrationFile::FromBytes(std::string_view bytes, Tournament& owner) {
    RegistrationFile file;
    BinaryReader reader(bytes);
    ReadingTally tally;
    try {
        auto registrant = std::make_unique<Player>(owner);
        Load(reader, *registrant);
        file.Registrant = std::move(registrant);
        tally.Registrant = file.Registrant.get();
        // Each entry is at least an identifier and an empty name.
        const int32_t count = reader.ReadCount(8);
        tally.EntryCount = count;
        for (int32_t i = 0; i < count; ++i) {
            Entry entry;
            entry.EventID = reader.ReadInt32();
            entry.PartnerName = reader.ReadString();
            file.Entries.push_back(std::move(entry));
            tally.EntriesRead = file.Entries.size();
        }
    } catch (const std::exception& e) {
        // As for the tournament file: where reading stopped and what it had read, so the organiser can
        // tell a file cut short in transfer from one that is not a registration at all.
        throw Error(std::string(e.what()) + ". " + stoppedAt(reader, bytes.size(), tally));
    }
    return file;
}

std::string RegistrationFile::Bytes(const Player& registrant, const std::vector<Entry>& entries) {
    BinaryWriter writer;
    Save(writer, registrant, true);
    writer.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const Entry& entry : entries) {
        writer.WriteInt32(entry.EventID);
        writer.WriteString(entry.PartnerName);
    }
    return writer.Take();
}

} // namespace mw
