/*
 * Starts a server program as a child process, waits until it accepts TCP connections on a loopback
 * port, and ends it again. The constructor forks; the child sends its standard output and error to
 * the log file and execs the program, while the parent polls the port with a fresh connecting
 * socket until the connection succeeds, the child exits, or the start limit passes. pid_ is the
 * shared state: every path that reaps the child sets it to -1, so a later Stop or Kill does
 * nothing. FreePort runs before construction to choose the port.
 */
#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mw::test {

namespace {

using Clock = std::chrono::steady_clock;

// Ten seconds for the program to start listening, three for it to end after SIGTERM, and 20 ms
// between polls in both loops.
constexpr auto StartLimit = std::chrono::seconds(10);
constexpr auto StopLimit = std::chrono::seconds(3);
constexpr auto PollPause = std::chrono::milliseconds(20);

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Owns one TCP socket descriptor and closes it when it goes out of scope, so every probe in the
// polling loops releases its descriptor even when connect fails.
class Socket {
public:
    Socket() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        if (fd_ < 0)
            throw std::runtime_error("cannot create a socket");
    }
    ~Socket() { close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// A new socket is needed for each try, because a socket whose connect failed cannot be reused for
// another attempt.
bool Accepts(int port) {
    const Socket client;
    const sockaddr_in address = Loopback(port);
    return connect(client.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, std::filesystem::path log, int port)
    : log_(std::move(log)) {
    // execv takes non-const char pointers, so the strings are copied and their writable data()
    // pointers are collected, with a null pointer ending the list.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // argv and the log path are built before the fork so that the child only has to open, dup2 and
    // exec.
    const std::string logPath = log_.string();

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + arguments.at(0));
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // When the log cannot be opened, the child keeps the parent's output streams.
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; status 127 ends the child, and WaitUntilListening reports
        // it as a server that ended at once.
        _exit(127);
    }
    // A throwing constructor never runs the destructor, so the child is stopped here before the
    // error goes on.
    try {
        WaitUntilListening(port);
    } catch (...) {
        Stop();
        throw;
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

// Binding to port 0 makes the system choose a port, which getsockname reads back; the probe socket
// closes on return, so the port is free again for the server.
int ServerProcess::FreePort() {
    const Socket probe;
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (bind(probe.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(probe.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free port");
    return ntohs(address.sin_port);
}

// A log that cannot be opened gives an empty string.
std::string ServerProcess::Log() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ServerProcess::WaitUntilListening(int port) {
    const auto deadline = Clock::now() + StartLimit;
    while (!Accepts(port)) {
        int status = 0;
        // With WNOHANG, waitpid returns the pid only when the child has already exited; it is then
        // reaped, and pid_ is cleared so that Stop does not signal it.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the server ended at once:\n" + Log());
        }
        if (Clock::now() > deadline)
            throw std::runtime_error("the server did not start listening:\n" + Log());
        std::this_thread::sleep_for(PollPause);
    }
}

// The blocking waitpid reaps the child, and clearing pid_ makes the destructor's Stop return at
// once.
void ServerProcess::Kill() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

void ServerProcess::Stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + StopLimit;
    int status = 0;
    // waitpid returns 0 while the child still runs; a reaped child or an error ends the loop.
    // After three seconds, SIGKILL and a blocking wait finish it.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(PollPause);
    }
    pid_ = -1;
}

} // namespace mw::test
