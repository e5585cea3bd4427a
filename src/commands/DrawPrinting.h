#pragma once

#include <cstdint>

namespace mw {

class EditPrompts;
class Tournament;
struct DrawPrintSettings;

namespace DrawPrinting {

// Keeps a draw's print settings, as the print preview changes them; saved with the tournament and told
// as a change of the draw. Nothing happens for a draw that no longer exists. Printing changes no result,
// so it needs no right and takes no undo level.
void SetPrintSettings(Tournament& tournament, int32_t eventID, int32_t drawID,
                      const DrawPrintSettings& settings, EditPrompts& prompts);

} // namespace DrawPrinting

} // namespace mw
