/*
 * Runs zlib deflate or inflate from one std::istream to another through two fixed buffers held by
 * the object, reporting progress after each step and one status message at the end. run resets
 * Result, Aborted and the z_stream on each call, so one object can serve many calls one after
 * another; two at once would share its buffers and its Input and Output. SetAbort, for example
 * from a progress handler, makes the loop stop at its next check and turns the result into
 * UserAbort.
 */
#include "persistence/CompressionStream.h"

#include <zlib.h>

namespace mw {

CompressionStream::CompressionStream() : stream_(std::make_unique<z_stream_s>()) {}

CompressionStream::~CompressionStream() = default;

void CompressionStream::SetAbort(bool abort) {
    Aborted = abort;
    if (abort)
        Result = UserAbort;
}

void CompressionStream::DoProgress(int percent) {
    if (OnProgress)
        OnProgress(*this, percent);
}

void CompressionStream::DoStatus(const std::string& message, int code) {
    if (OnStatus)
        OnStatus(*this, message, code);
}

int CompressionStream::percent() const {
    const auto consumed = static_cast<int64_t>(stream_->total_in);
    // An input whose size was unknown or zero reports 100 throughout.
    if (TotalIn <= 0)
        return 100;
    // The second form keeps consumed * 100 from overflowing on very large inputs.
    if (TotalIn < 10000001)
        return static_cast<int>(consumed * 100 / TotalIn);
    // Example: with TotalIn 50,000,000 and 12,500,000 consumed, 12,500,000 / 500,000 gives 25.
    return static_cast<int>(consumed / (TotalIn / 100));
}

bool CompressionStream::flushOutput() {
    // The bytes zlib wrote into OutBuffer since the last flush.
    const size_t produced = BufferSize - stream_->avail_out;
    if (produced > 0)
        Output->write(reinterpret_cast<const char*>(OutBuffer), static_cast<std::streamsize>(produced));
    stream_->next_out = OutBuffer;
    stream_->avail_out = BufferSize;
    // Whether anything was written is what lets the finishing loop stop once zlib has nothing more
    // to give.
    return produced > 0;
}

int32_t CompressionStream::Compress(std::istream& input, std::ostream& output, int level) {
    return run(input, output, true, level);
}

int32_t CompressionStream::Decompress(std::istream& input, std::ostream& output) {
    return run(input, output, false, 0);
}

int32_t CompressionStream::run(std::istream& input, std::ostream& output, bool compress, int level) {
    Result = 0;
    Aborted = false;
    *stream_ = z_stream_s{};
    stream_->next_in = InBuffer;
    stream_->avail_in = 0;
    stream_->next_out = OutBuffer;
    stream_->avail_out = BufferSize;
    Input = &input;
    Output = &output;

    // The size still to be read; a stream that cannot tell its size counts as empty.
    const auto start = input.tellg();
    input.seekg(0, std::ios::end);
    const auto end = input.tellg();
    input.seekg(start);
    // Example: starting at 100 with the end at 4196 gives TotalIn 4096; a tellg of -1 on either
    // gives 0.
    TotalIn = (start >= 0 && end >= start) ? static_cast<int64_t>(end - start) : 0;

    Result = compress ? deflateInit(stream_.get(), level) : inflateInit(stream_.get());
    const bool initialised = Result == Z_OK;
    const auto step = [&](int flush) {
        return compress ? deflate(stream_.get(), flush) : inflate(stream_.get(), flush);
    };

    // A new buffer is read only once zlib has taken all of the previous one; a read that gets
    // nothing ends this loop and leaves the rest to the finishing phase.
    while (initialised && !Aborted) {
        if (stream_->avail_in == 0) {
            input.read(reinterpret_cast<char*>(InBuffer), BufferSize);
            const auto got = input.gcount();
            if (got <= 0)
                break;
            stream_->next_in = InBuffer;
            stream_->avail_in = static_cast<uInt>(got);
        }
        Result = step(Z_NO_FLUSH);
        flushOutput();
        // Anything other than Z_OK ends the reading, including Z_STREAM_END when inflate reaches
        // the end of the compressed data.
        if (Result != Z_OK)
            break;
        DoProgress(percent());
    }
    if (initialised && !Aborted && (Result == Z_OK || Result == Z_STREAM_END)) {
        bool produced = true;
        // Z_FINISH is repeated while zlib still says Z_OK and still produces output; after
        // Z_STREAM_END the loop does not run at all.
        while (produced && Result == Z_OK) {
            Result = step(Z_FINISH);
            produced = flushOutput();
        }
    }
    DoProgress(Aborted ? percent() : (TotalIn <= 0 ? 100 : percent()));
    // The End call is made only after a successful Init, and releases zlib's state before the
    // status is reported.
    if (initialised) {
        if (compress)
            deflateEnd(stream_.get());
        else
            inflateEnd(stream_.get());
    }

    if (Aborted) {
        Result = UserAbort;
        DoStatus("User Abort", UserAbort);
    } else if (Result != Z_OK && Result != Z_STREAM_END) {
        DoStatus("Zlib Error", Result);
    } else {
        // Z_STREAM_END counts as success and is reported as 0.
        Result = 0;
        DoStatus("Success", 0);
    }
    Input = nullptr;
    Output = nullptr;
    return Aborted ? UserAbort : Result;
}

} // namespace mw
