#pragma once

#include "sharing/TransferHeader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

class Event;
class Tournament;

// The object a header names, in the tournament file's own record form, deep or not as the header says.
// An object that cannot be found gives an empty body, which the receiver ignores.
std::string SerializeSharedObject(Tournament& tournament, const TransferHeader& header);

// What applying a received object did.
struct AppliedObject {
    // The tournament that takes the place of the open one (a whole tournament added, updated in depth
    // or deleted); null when the open one was changed in place or not at all.
    std::unique_ptr<Tournament> Replacement;
    // What the windows refresh from.
    ChangeNotice Notice;
    // False when the message changed nothing: an unknown action or type, an object that is not there,
    // a deletion of a player or a match, or a body that does not read as the object it names.
    bool Changed = false;
};

// Applies an object received from a peer. The body is read into a scratch record first, and must name
// the object the header names, so a damaged or mislabelled body changes nothing.
// On a workstation that is a client, the server's messages are applied so; the server itself orders what
// desks send with SharingOrder. An add raises the counter of its kind, so the workstation never numbers a
// new record with a number it has received, and values out of range are corrected as a loaded file's are.
AppliedObject ApplySharedObject(Tournament& tournament, const TransferHeader& header, std::string_view data);

// Removes the draw and every draw fed by it, down the tree.
void DeleteDrawTree(Event& event, int32_t drawID);

} // namespace mw
