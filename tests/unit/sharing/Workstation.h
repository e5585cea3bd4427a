#pragma once

#include "session/TournamentSession.h"
#include "sharing/SharingNode.h"
#include "sharing/WorkQueue.h"
#include "unit/session/ScriptedSessionPrompts.h"

#include <string>
#include <vector>

namespace mw::test {

// A workstation of a sharing test: a session, its sharing node, and what it logged and received. All
// the workstations of a test live on the test's thread, as the window's live on the user-interface
// thread: the work the network hands over waits in the queue until the test runs it.
struct Workstation {
    explicit Workstation(WorkQueue& queue, SharingNetwork::Options options = {})
        : node(
              session, [&queue](std::function<void()> work) { queue.Post(std::move(work)); },
              [this](const std::string& line) { log.push_back(line); }, options) {
        node.OnApplied = [this](const TransferHeader& header, bool) { received.push_back(header); };
    }

    ScriptedSessionPrompts prompts;
    TournamentSession session{prompts};
    std::vector<std::string> log;
    std::vector<TransferHeader> received;
    SharingNode node;
};

} // namespace mw::test
