/*
 * Runs the Python SMTP server script through ServerProcess on a free loopback port, with a
 * temporary mailbox folder and a temporary log folder. Messages reads the JSON files the script
 * leaves in the mailbox, and DecodeBase64 turns the payloads inside them back into bytes.
 */
#include "support/SmtpServer.h"

#include "support/FileBytes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace mw::test {

namespace {

// The server ends by itself after this long should a crashed test never stop it.
constexpr const char* ServerLifetimeSeconds = "300";

std::vector<std::string> ServerArguments(int port, const std::filesystem::path& mailbox) {
    // The -u flag makes Python write its output unbuffered, so the log holds what the server
    // printed up to the moment it is read.
    return {"/usr/bin/python3",   "-u", MW_SMTP_SERVER_SCRIPT, std::to_string(port), mailbox.string(),
            ServerLifetimeSeconds};
}

} // namespace

// The initializers depend on the member declaration order: mailbox_ and logs_ are built before
// process_ uses their paths, and port_ is set before process_ receives it.
SmtpServer::SmtpServer()
    : port_(ServerProcess::FreePort()),
      process_(ServerArguments(port_, mailbox_.Path()), logs_.File("smtp_server.log"), port_) {}

std::vector<nlohmann::json> SmtpServer::Messages() const {
    std::vector<std::filesystem::path> files;
    // Only .json entries count, and sorting by path puts the messages in the lexical order of
    // their file names; a file that is not valid JSON makes parse throw.
    for (const auto& entry : std::filesystem::directory_iterator(mailbox_.Path()))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> messages;
    for (const auto& file : files)
        messages.push_back(nlohmann::json::parse(ReadFile(file)));
    return messages;
}

// Each alphabet digit adds 6 bits; whenever 8 or more bits are pending, the top 8 become a byte.
// Padding, line breaks and other characters are skipped. For example, digit values 19 and 16 give
// 12 bits, which yield one byte 0x4D with 4 bits left over and dropped.
std::string DecodeBase64(const std::string& text) {
    static const std::string Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const size_t value = Digits.find(c);
        if (value == std::string::npos)
            continue;
        // Older bits shift out of the 32-bit value, but only the lowest count bits, at most 12,
        // are still needed.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return bytes;
}

} // namespace mw::test
