#pragma once

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <string>

namespace mw {

class Progress;
class Tournament;

// The whole tournament record. Save always writes the current file version and stores a plain
// password from an older file as its hash first. Failures raise "Error saving the tournament".
void Save(Tournament& tournament, BinaryWriter& writer, bool deep, Progress* progress = nullptr);
// Reads into the existing tournament without rolling back on failure: records read before a break
// stay. Every failure is logged in LoadErrors and raised as "Error loading the tournament: " + cause.
void Load(Tournament& tournament, BinaryReader& reader, Progress* progress = nullptr);

// Writes a temporary file beside the target, flushes it to disk and renames it over the target, so a
// failed save never destroys the previous file.
void SaveToFile(Tournament& tournament, const std::string& fileName, Progress* progress = nullptr);
void LoadFromFile(Tournament& tournament, const std::string& fileName, Progress* progress = nullptr);

} // namespace mw
