#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace mw {

// The text with each line feed shown as "\u000a": a name printed in a line of text keeps to that line, so
// that it cannot start a line of its own that reads as the tool's ("Email Sent To: ..."). The other
// control characters are shown escaped by TerminalSafeOutput.
std::string OneLine(std::string text);

// Keeps what the tool prints from driving the terminal: while it lives, every control character written
// to the stream (C0 but the line feed, DEL, and the C1 controls U+0080 to U+009F) is shown escaped as
// "\u001b", the way JSON writes it, so that a name cannot retitle, clear or rewrite the user's
// terminal. JSON output stays valid, since such characters can only stand inside its strings.
class TerminalSafeOutput {
public:
    explicit TerminalSafeOutput(std::ostream& stream);
    ~TerminalSafeOutput();
    TerminalSafeOutput(const TerminalSafeOutput&) = delete;
    TerminalSafeOutput& operator=(const TerminalSafeOutput&) = delete;

private:
    class Filter : public std::streambuf {
    public:
        explicit Filter(std::streambuf& target) : target_(target) {}
        // Writes a lead byte held back at the end of the output.
        void Finish();

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        void put(unsigned char c);
        void escape(unsigned code);

        std::streambuf& target_;
        // The lead byte 0xC2 of a two-byte character, held until the next byte tells whether it is a C1
        // control.
        bool heldLead_ = false;
    };

    std::ostream& stream_;
    Filter filter_;
    std::streambuf* original_;
};

} // namespace mw
