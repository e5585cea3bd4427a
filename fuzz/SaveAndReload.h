#pragma once

#include "fuzz/FuzzSupport.h"
#include "model/Error.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"

namespace mw::fuzz {

// The window saves whatever the tournament came to hold, from a damaged file or an import: it saves,
// the saved file loads whole, and saving that again gives the same bytes.
inline void RequireSaveAndReload(Tournament& t) {
    // Hashing a plain password takes a tenth of a second by design, more than the search can spend.
    if (!Security::IsPasswordHash(t.Security.Password))
        t.Security.Password.clear();
    BinaryWriter saved;
    Tournament reloaded;
    BinaryWriter savedAgain;
    try {
        Save(t, saved, true);
        BinaryReader reader(saved.Data());
        Load(reloaded, reader);
        Save(reloaded, savedAgain, true);
    } catch (const Error& error) {
        Require(false, error.what());
    }
    Require(savedAgain.Data() == saved.Data(), "a saved and reloaded tournament saves the same bytes");
}

} // namespace mw::fuzz
