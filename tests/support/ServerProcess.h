#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace mw::test {

// A server program the tests start on 127.0.0.1 and stop again: the constructor runs it with its output
// going to a log file and waits until it accepts connections on the port; the destructor ends it
// (SIGTERM, then SIGKILL when it lingers) and reaps it.
class ServerProcess {
public:
    // arguments[0] is the program's full path. Raises std::runtime_error, with the log, when the
    // program ends at once or does not listen within a few seconds.
    ServerProcess(const std::vector<std::string>& arguments, std::filesystem::path log, int port);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // A port of 127.0.0.1 the system just handed out and nobody holds; the server binds it right after.
    static int FreePort();
    // What the program has written so far.
    std::string Log() const;
    // Ends it at once, as a power cut would, and reaps it.
    void Kill();

private:
    void WaitUntilListening(int port);
    void Stop();

    std::filesystem::path log_;
    pid_t pid_ = -1;
};

} // namespace mw::test
