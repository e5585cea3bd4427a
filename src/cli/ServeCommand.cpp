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
    std::optional<SharingKey> key;
    try {
        key = sharingKey(run.Current());
    } catch (const Error& e) {
        err << e.what() << '\n';
        return ExitFailure;
    }
    const ServeLog log(out);
    WorkQueue queue;
    SharingNode node(
        run.Session(), [&queue](std::function<void()> work) { queue.Post(std::move(work)); }, log);
    using SteadyClock = std::chrono::steady_clock;
    std::optional<SteadyClock::time_point> changedAt;
    node.OnApplied = [&](const TransferHeader& header, bool changed) {
        log("Applied " + header.Text() + (changed ? "" : " (nothing changed)"));
        if (changed && !changedAt)
            changedAt = SteadyClock::now();
    };
    const std::string listen = !options.Listen.empty() ? options.Listen : key ? "0.0.0.0" : "127.0.0.1";
    if (!node.Serve(options.Port, listen, key))
        return ExitFailure;
    if (!key)
        log("Only this machine may connect: set " + std::string(SharingPassphraseVariable) +
            " to share with other machines.");
    const auto save = [&] {
        changedAt.reset();
        if (run.Session().SaveTo(fileName))
            log("Saved " + fileName);
    };
    SetInterruptHandler([&queue] { queue.Stop(); });
    while (!queue.Stopped()) {
        queue.RunFor(std::chrono::milliseconds(200));
        if (changedAt && SteadyClock::now() - *changedAt >= options.SaveDelay)
            save();
    }
    SetInterruptHandler(nullptr);
    log("Stopping");
    if (changedAt)
        save();
    return ExitSuccess;
}

} // namespace mw
