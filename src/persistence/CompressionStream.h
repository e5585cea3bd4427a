#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

struct z_stream_s;

namespace mw {

// Stream-to-stream zlib compression (the zlib format with its header) with progress, status and
// abort, used for network messages and the draw placement layout file.
class CompressionStream {
public:
    static constexpr int32_t UserAbort = -7;
    static constexpr size_t BufferSize = 4096;

    CompressionStream();
    CompressionStream(const CompressionStream&) = delete;
    CompressionStream& operator=(const CompressionStream&) = delete;
    virtual ~CompressionStream();

    // Compresses from the input's current position to its end. 0 on success, -7 after an abort,
    // otherwise the failing zlib result; failures are reported through OnStatus, never raised.
    int32_t Compress(std::istream& input, std::ostream& output, int level);
    int32_t Decompress(std::istream& input, std::ostream& output);
    void SetAbort(bool abort);

    std::function<void(CompressionStream& sender, int percent)> OnProgress;
    std::function<void(CompressionStream& sender, const std::string& message, int code)> OnStatus;

    int32_t Result = 0;
    int64_t TotalIn = 0;
    bool Aborted = false;
    std::istream* Input = nullptr;
    std::ostream* Output = nullptr;

protected:
    virtual void DoProgress(int percent);
    virtual void DoStatus(const std::string& message, int code);

private:
    int32_t run(std::istream& input, std::ostream& output, bool compress, int level);
    int percent() const;
    bool flushOutput();

    std::unique_ptr<z_stream_s> stream_;
    unsigned char InBuffer[BufferSize];
    unsigned char OutBuffer[BufferSize];
};

} // namespace mw
