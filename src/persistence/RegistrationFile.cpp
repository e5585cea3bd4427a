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

RegistrationFile RegistrationFile::FromBytes(std::string_view bytes, Tournament& owner) {
    RegistrationFile file;
    BinaryReader reader(bytes);
    file.Registrant = std::make_unique<Player>(owner);
    Load(reader, *file.Registrant);
    // Each entry is at least an identifier and an empty name.
    const int32_t count = reader.ReadCount(8);
    for (int32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.EventID = reader.ReadInt32();
        entry.PartnerName = reader.ReadString();
        file.Entries.push_back(std::move(entry));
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
