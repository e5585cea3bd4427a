#pragma once

#include <chrono>
#include <string>

namespace mw {

// The texts of an e-mail message as they go into its headers and parts. Header values never hold a
// line break of the caller's: control characters are dropped from names, subjects and file names, and
// what is not plain ASCII (or would be misread) travels as RFC 2047 encoded-words.

// The text without ASCII control characters (below 32, and DEL), so that a name or a subject cannot
// end its header and start another.
std::string WithoutControlCharacters(const std::string& text);

// A plain addr-spec "local@domain": one "@" with a dot-atom (UTF-8 allowed) before it and a host name or
// a bracketed address literal after it. Anything a header or an SMTP command could misread (blanks,
// control characters, <, >, commas, quotes, parentheses, semicolons) is refused, as is an address longer
// than the 254 bytes SMTP carries.
bool IsPlainAddress(const std::string& address);

// "=?UTF-8?B?...?=" words of at most 75 characters each, never splitting a UTF-8 character, joined by
// the separator.
std::string EncodedWords(const std::string& text, const std::string& separator);

// The value of a To or From header: the display name (quoted or encoded as it needs) and the address
// in angle brackets, or the bare address when the name is empty.
std::string MailboxHeaderValue(const std::string& name, const std::string& address);
// The value of the Subject header.
std::string SubjectHeaderValue(const std::string& subject);
// The name a file attachment is announced under: the file's own name, encoded when it holds anything
// beyond plain ASCII or a quote or backslash, which some readers take apart.
std::string AttachmentFileName(const std::string& path);
// The MIME type of an attachment, from its extension.
std::string AttachmentContentType(const std::string& path);

// The text with every line break (CR LF, LF or CR) replaced by lineBreak.
std::string WithLineBreaks(const std::string& text, const std::string& lineBreak);

// The Date header's value for the time (RFC 5322, in UTC).
std::string MailDate(std::chrono::system_clock::time_point time);
// A fresh "<random hex@domain>" for the Message-ID header, in the domain of the sender's address.
std::string NewMessageId(const std::string& fromAddress);

} // namespace mw
