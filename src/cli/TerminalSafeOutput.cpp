/*
 * TerminalSafeOutput swaps the stream's buffer for a Filter that passes each byte to the original
 * buffer, escaping control bytes on the way. Its destructor writes any held byte and puts the
 * original buffer back.
 */
#include "cli/TerminalSafeOutput.h"

#include <cstdio>

namespace mw {

std::string OneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 6))
        text.replace(at, 1, "\\u000a");
    return text;
}

TerminalSafeOutput::TerminalSafeOutput(std::ostream& stream)
    : stream_(stream), filter_(*stream.rdbuf()), original_(stream.rdbuf(&filter_)) {}

TerminalSafeOutput::~TerminalSafeOutput() {
    filter_.Finish();
    stream_.rdbuf(original_);
}

// A lone 0xC2 at the end is written as it came.
void TerminalSafeOutput::Filter::Finish() {
    if (heldLead_)
        target_.sputc(static_cast<char>(0xC2));
    heldLead_ = false;
    target_.pubsync();
}

TerminalSafeOutput::Filter::int_type TerminalSafeOutput::Filter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    put(static_cast<unsigned char>(traits_type::to_char_type(c)));
    return c;
}

int TerminalSafeOutput::Filter::sync() {
    return target_.pubsync();
}

void TerminalSafeOutput::Filter::escape(unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    // Writes exactly six characters; every code passed here is at most 0x9F.
    target_.sputn(text, 6);
}

void TerminalSafeOutput::Filter::put(unsigned char c) {
    if (heldLead_) {
        heldLead_ = false;
        if (c >= 0x80 && c <= 0x9F) {
            escape(c);
            return;
        }
        target_.sputc(static_cast<char>(0xC2));
    }
    if (c == 0xC2) {
        heldLead_ = true;
        return;
    }
    if ((c < 0x20 && c != '\n') || c == 0x7F) {
        escape(c);
        return;
    }
    target_.sputc(static_cast<char>(c));
}

} // namespace mw
