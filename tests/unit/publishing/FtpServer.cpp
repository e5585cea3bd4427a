#include "unit/publishing/FtpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mw::test {

namespace {

using Clock = std::chrono::steady_clock;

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

// A port the system just handed out and nobody holds; the server binds it right after.
int FreePort() {
    const Socket probe;
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (bind(probe.Fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(probe.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free port");
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const Socket client;
    const sockaddr_in address = Loopback(port);
    return connect(client.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pyftpdlib's own command line with a rename that will not replace a file, as IIS answers.
constexpr const char* RefusingServer = R"(import os, runpy
from pyftpdlib.handlers import FTPHandler
rename = FTPHandler.ftp_RNTO
def refuse_existing(self, path):
    if self._rnfr and os.path.lexists(path):
        self._rnfr = None
        self.respond("550 Cannot create a file when that file already exists.")
        return None
    return rename(self, path)
FTPHandler.ftp_RNTO = refuse_existing
runpy.run_module("pyftpdlib", run_name="__main__")
)";

} // namespace

FtpServer::FtpServer(Rename rename) : port_(FreePort()) {
    // Passive data ports next to the control port; pyftpdlib falls back to any free port when
    // these are taken.
    const int first = port_ <= 65535 - 40 ? port_ + 1 : port_ - 40;
    const std::string range = std::to_string(first) + "-" + std::to_string(first + 39);
    const std::string log = logs_.File("pyftpdlib.log");
    const bool refusing = rename == Rename::RefusesToReplace;
    std::vector<std::string> arguments = {"/usr/bin/python3",
                                          refusing ? "-c" : "-m",
                                          refusing ? RefusingServer : "pyftpdlib",
                                          "-i",
                                          "127.0.0.1",
                                          "-p",
                                          std::to_string(port_),
                                          "-w",
                                          "-d",
                                          root_.Path().string(),
                                          "-u",
                                          User,
                                          "-P",
                                          Password,
                                          "-r",
                                          range};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start the FTP server");
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    try {
        WaitUntilListening();
    } catch (...) {
        Stop();
        throw;
    }
}

FtpServer::~FtpServer() {
    Stop();
}

// pyftpdlib logs every rename as "... RNTO /folder/name 250" once it has answered.
std::vector<std::string> FtpServer::Renamed() const {
    std::vector<std::string> names;
    std::istringstream log(ReadAll(logs_.File("pyftpdlib.log")));
    for (std::string line; std::getline(log, line);) {
        const size_t command = line.find("] RNTO ");
        const size_t reply = line.rfind(" 250");
        if (command == std::string::npos || reply == std::string::npos || reply < command)
            continue;
        const std::string path = line.substr(command + 7, reply - command - 7);
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
}

std::vector<std::string> FtpServer::Names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_.Path() / folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void FtpServer::WaitUntilListening() {
    const auto deadline = Clock::now() + StartLimit;
    while (!Accepts(port_)) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the FTP server ended at once:\n" +
                                     ReadAll(logs_.File("pyftpdlib.log")));
        }
        if (Clock::now() > deadline)
            throw std::runtime_error("the FTP server did not start listening:\n" +
                                     ReadAll(logs_.File("pyftpdlib.log")));
        std::this_thread::sleep_for(PollPause);
    }
}

void FtpServer::Stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + StopLimit;
    int status = 0;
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
