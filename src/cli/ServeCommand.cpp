/*
 * Opens the tournament file, works out its sharing key and serves it through a SharingNode until
 * an interrupt stops the WorkQueue. The node hands its work to the queue, and the main thread runs
 * that work in slices of 200 ms. Between slices it saves the file once SaveDelay has passed since
 * the first change after the last save. The change time is recorded by OnApplied. After the loop
 * stops, a change still unsaved is saved before returning.
 */
#include "cli/ServeCommand.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/InterruptCleanup.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "sharing/SharingNode.h"
#include "sharing/WorkQueue.h"

#include <cstdlib>
#include <ostream>

namespace mw {

namespace {

// The passphrase of the environment wins over the one set in the tournament.
std::optional<SharingKey> sharingKey(const Tournament& tournament) {
    // An empty variable counts as unset. With a passphrase, the salt of the tournament's stored
    // verifier is reused when there is one; otherwise the key comes from the passphrase alone.
    if (const char* passphrase = std::getenv(SharingPassphraseVariable); passphrase && *passphrase) {
        const std::optional<SharingKey> stored = SharingKey::FromVerifier(tournament.SharingVerifier);
        return stored ? SharingKey::Derive(passphrase, stored->Salt) : SharingKey::FromPassphrase(passphrase);
    }
    return SharingKey::FromVerifier(tournament.SharingVerifier);
}

// Lines of the log start with the time, so that a club's machine keeps a readable record.
class ServeLog {
public:
    explicit ServeLog(std::ostream& out) : out_(out) {}
    void operator()(const std::string& line) const {
        out_ << DateTime::Now().Format("yyyy-mm-dd hh:nn:ss") << ' ' << line << std::endl;
    }

private:
    std::ostream& out_;
};

} // namespace

int ServeCommand(const std::string& fileName, const ServeOptions& options, std::ostream& out,
                 std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    // The key is derived once per key the tournament keeps: Argon2 is slow on purpose, and the node asks
    // for the key at each change.
    std::optional<std::pair<std::string, std::optional<SharingKey>>> derived;
    // The cache is keyed by the SharingVerifier text, so the key is derived again only when that
    // text changes.
    const auto keyOf = [&derived](const Tournament& t) {
        if (!derived || derived->first != t.SharingVerifier)
            derived.emplace(t.SharingVerifier, sharingKey(t));
        return derived->second;
    };
    try {
        // Deriving once before serving turns an Error from the derivation into ExitFailure before
        // any port is opened, and fills the cache.
        keyOf(run.Current());
    } catch (const Error& e) {
        err << e.what() << '\n';
        return ExitFailure;
    }
    const ServeLog log(out);
    WorkQueue queue;
    SharingNetwork::Options network;
    network.MaxConnections = static_cast<size_t>(options.MaxConnections);
    SharingNode node(
        run.Session(), [&queue](std::function<void()> work) { queue.Post(std::move(work)); }, log, network);
    node.KeyOf = keyOf;
    using SteadyClock = std::chrono::steady_clock;
    std::optional<SteadyClock::time_point> changedAt;
    node.OnApplied = [&](const TransferHeader& header, bool changed) {
        log("Applied " + header.Text() + (changed ? "" : " (nothing changed)"));
        // Set only when unset, so the delay counts from the first unsaved change, not from the
        // latest one.
        if (changed && !changedAt)
            changedAt = SteadyClock::now();
    };
    // An empty Listen binds every IPv4 address.
    if (!node.ServeTournament(options.Port, !options.Listen.empty() ? options.Listen : "0.0.0.0"))
        return ExitFailure;
    if (node.LoopbackOnly())
        log("Only this machine may connect: set " + std::string(SharingPassphraseVariable) +
            " to share with other machines.");
    // changedAt is cleared even when saving is not allowed or fails, so no retry happens until the
    // next change.
    const auto save = [&] {
        changedAt.reset();
        if (node.MaySaveAndPublish() && run.Session().SaveTo(fileName))
            log("Saved " + fileName);
    };
    // The handler only stops the queue; the loop ends after the running slice.
    SetInterruptHandler([&queue] { queue.Stop(); });
    while (!queue.Stopped()) {
        queue.RunFor(std::chrono::milliseconds(200));
        if (changedAt && SteadyClock::now() - *changedAt >= options.SaveDelay)
            save();
    }
    // Cleared before returning, since the handler refers to the local queue.
    SetInterruptHandler(nullptr);
    log("Stopping");
    if (changedAt)
        save();
    return ExitSuccess;
}

} // namespace mw
