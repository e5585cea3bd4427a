#pragma once

#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace mw::test {

// A real SMTP server (Debian's aiosmtpd, tests/servers/smtp_server.py) on a free port of 127.0.0.1;
// started in the constructor and stopped in the destructor. It refuses every recipient whose address
// holds "refused" with "550 5.1.1 No such user" and keeps each message it accepts.
class SmtpServer {
public:
    SmtpServer();

    int Port() const { return port_; }
    // The messages accepted so far, in order, as Python's own mail parser read them: "mail_from",
    // "rcpt_tos", decoded "headers" (From, To, Subject, Date, Message-ID), "header_names",
    // "raw_header_lines", "to_addresses" (display_name, addr_spec), "date_age_seconds", "defects",
    // "structure" (every part's type) and "parts" (content_type, charset, filename, disposition,
    // transfer_encoding, payload_base64).
    std::vector<nlohmann::json> Messages() const;

private:
    TempFolder mailbox_;
    TempFolder logs_;
    int port_ = 0;
    ServerProcess process_;
};

// The bytes that base64 text stands for.
std::string DecodeBase64(const std::string& text);

} // namespace mw::test
