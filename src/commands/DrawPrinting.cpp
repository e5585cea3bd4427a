/*
 * Stores a draw's print settings and reports the draw as changed.
 */
#include "commands/DrawPrinting.h"

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Tournament.h"

namespace mw::DrawPrinting {

void SetPrintSettings(Tournament& tournament, int32_t eventID, int32_t drawID,
                      const DrawPrintSettings& settings, EditPrompts& prompts) {
    Event* event = tournament.FindEvent(eventID);
    Draw* draw = event ? event->FindDraw(drawID) : nullptr;
    // Equal settings return early, so an unchanged preview sends no notice.
    if (!draw || draw->PrintSettings == settings)
        return;
    draw->PrintSettings = settings;
    prompts.Notify(ChangeNotice::DrawChanged(*draw, false));
}

} // namespace mw::DrawPrinting
