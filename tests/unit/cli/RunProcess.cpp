/*
 * Runs a program in a forked child whose standard input is /dev/null and whose standard output and
 * error go to two fixed-name files in workDir. The parent waits for the child, reads both files
 * back into the result and then deletes them. Before exec, the child applies an optional file-size
 * limit. Any setup or exec failure in the child ends it with code 127. A child killed by a signal
 * is reported as 128 plus the signal number. ReadFileBytes and WriteFileBytes copy whole files in
 * binary mode.
 */
#include "RunProcess.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mw {

namespace {

// The write past the limit then fails instead of killing the program with SIGXFSZ.
bool limitFileSize(uint64_t bytes) {
    // Zero means no limit, so nothing is set and SIGXFSZ keeps its default action.
    if (bytes == 0)
        return true;
    const rlimit limit{bytes, bytes};
    // The soft and hard limits are both set to bytes, so the child cannot raise the limit again.
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
}

[[noreturn]] void execChild(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& outFile, const std::filesystem::path& errFile,
                            const ProcessLimits& limits) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failure here cannot be thrown back to the parent, so it is reported through the exit
    // status, the same 127 a failed execv gives.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(err, STDERR_FILENO) < 0 || !limitFileSize(limits.FileSize))
        ::_exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execv needs a null-terminated argv; argv[0] is the program path itself.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, const ProcessLimits& limits) {
    const auto outFile = workDir / "process.stdout";
    const auto errFile = workDir / "process.stderr";
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    // execChild never returns, so everything below runs only in the parent.
    if (pid == 0)
        execChild(program, args, outFile, errFile, limits);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    ProcessResult result;
    // For example, a child killed by SIGKILL (9) yields 137.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Out = ReadFileBytes(outFile);
    result.Err = ReadFileBytes(errFile);
    // Every run uses the same two names, so one workDir serves one run at a time; removing the
    // files leaves workDir as it was.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming the whole buffer copies every byte, including NULs; a file that cannot be opened
    // gives an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so this catches both a failed open and a short write.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace mw
