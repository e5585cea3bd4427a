/*
 * Exercises CompressionStream, which compresses or decompresses from one std::istream into one
 * std::ostream and reports through two callbacks: OnProgress with a percentage while it works, and
 * OnStatus with one final message and code. Results are checked against the zlib library itself in
 * both directions. The tests cover empty input, an abort from the progress callback, reuse of one
 * object after an abort, damaged input and inputs above 10 million bytes. A Recorder keeps every
 * report, so a test can compare the whole sequence.
 */
#include "persistence/CompressionStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// Bytes that compress somewhat, like a tournament file: runs of text and counters with noise.
std::string sampleBytes(size_t size) {
    std::string bytes(size, '\0');
    // A fixed seed and a linear congruential step make the bytes the same on every run. Of each
    // three 64-byte blocks, the first takes the top byte of the state and the other two a
    // repeating alphabet: bytes 0 to 63 are noise and bytes 64 to 191 are letters.
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = (i / 64) % 3 == 0 ? static_cast<char>(state >> 24) : static_cast<char>('a' + (i % 26));
    }
    return bytes;
}

// A CompressionStream that remembers what it reported.
struct Recorder {
    explicit Recorder(CompressionStream& zlib) {
        // The callbacks keep this Recorder's address, so it must stay where it is for as long as
        // the stream can still call them.
        zlib.OnProgress = [this](CompressionStream&, int percent) { Percents.push_back(percent); };
        zlib.OnStatus = [this](CompressionStream&, const std::string& message, int code) {
            Messages.push_back(message);
            Codes.push_back(code);
        };
    }
    std::vector<int> Percents;
    std::vector<std::string> Messages;
    std::vector<int> Codes;
};

::testing::AssertionResult progressRisesTo100(const std::vector<int>& percents) {
    if (percents.empty())
        return ::testing::AssertionFailure() << "no progress was reported";
    for (size_t i = 0; i < percents.size(); ++i) {
        // A percent outside 0 to 100, or below the one before it, fails; so does a last report
        // other than 100.
        if (percents[i] < 0 || percents[i] > 100 || (i > 0 && percents[i] < percents[i - 1]))
            return ::testing::AssertionFailure() << "percent " << percents[i] << " at report " << i;
    }
    if (percents.back() != 100)
        return ::testing::AssertionFailure() << "ends at " << percents.back();
    return ::testing::AssertionSuccess();
}

std::string compress(const std::string& plain) {
    CompressionStream zlib;
    std::istringstream in(plain);
    std::ostringstream out;
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; a failure is reported and the output is returned anyway.
    EXPECT_EQ(zlib.Compress(in, out, 9), 0);
    return out.str();
}

TEST(CompressionStreamTest, CompressesToTheZlibFormatAndBack) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{100000}}) {
        SCOPED_TRACE(size);
        const std::string plain = sampleBytes(size);
        CompressionStream zlib;
        const Recorder recorder(zlib);
        std::istringstream in(plain);
        std::ostringstream packed;

        ASSERT_EQ(zlib.Compress(in, packed, 9), 0);
        EXPECT_EQ(recorder.Messages, std::vector<std::string>{"Success"});
        EXPECT_EQ(recorder.Codes, std::vector<int>{0});
        EXPECT_TRUE(progressRisesTo100(recorder.Percents));
        // After the operation the stream's Input and Output are cleared, so it keeps no pointer to
        // streams that go out of scope.
        EXPECT_EQ(zlib.Input, nullptr);
        EXPECT_EQ(zlib.Output, nullptr);

        // Any zlib reads it: the stream has the zlib header, not raw deflate or gzip.
        const std::string compressed = packed.str();
        std::string direct(plain.size() + 1, '\0');
        uLongf directSize = static_cast<uLongf>(direct.size());
        // uncompress returns in directSize the length it actually wrote into the fixed buffer, so
        // only that prefix is compared with the plain text.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(direct.data()), &directSize,
                             reinterpret_cast<const Bytef*>(compressed.data()),
                             static_cast<uLong>(compressed.size())),
                  Z_OK);
        EXPECT_EQ(direct.substr(0, directSize), plain);

        std::istringstream packedIn(compressed);
        std::ostringstream unpacked;
        ASSERT_EQ(zlib.Decompress(packedIn, unpacked), 0) << "the same object runs a second operation";
        EXPECT_EQ(unpacked.str(), plain);
    }
}

TEST(CompressionStreamTest, DecompressesWhatZlibCompressed) {
    const std::string plain = sampleBytes(50000);
    // compressBound gives the largest size the compressed form can take; the string is cut to the
    // real size once compress2 reports it.
    std::string packed(compressBound(static_cast<uLong>(plain.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                        reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()), 9),
              Z_OK);
    packed.resize(packedSize);
    CompressionStream zlib;
    std::istringstream in(packed);
    std::ostringstream out;
    EXPECT_EQ(zlib.Decompress(in, out), 0);
    EXPECT_EQ(out.str(), plain);
}

TEST(CompressionStreamTest, AnEmptyInputSucceedsAt100Percent) {
    for (const bool decompress : {false, true}) {
        SCOPED_TRACE(decompress ? "decompress" : "compress");
        CompressionStream zlib;
        const Recorder recorder(zlib);
        // An empty input to decompress is a compressed empty text.
        std::istringstream in(decompress ? compress("") : "");
        std::ostringstream out;
        const int32_t result = decompress ? zlib.Decompress(in, out) : zlib.Compress(in, out, 9);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(recorder.Messages, std::vector<std::string>{"Success"});
        EXPECT_EQ(recorder.Codes, std::vector<int>{0});
        ASSERT_FALSE(recorder.Percents.empty());
        EXPECT_EQ(recorder.Percents.back(), 100);
    }
}

TEST(CompressionStreamTest, AnAbortFromTheProgressCallbackEndsWithUserAbort) {
    const std::string plain = sampleBytes(100000);
    const std::string packed = compress(plain);
    for (const bool decompress : {false, true}) {
        SCOPED_TRACE(decompress ? "decompress" : "compress");
        CompressionStream zlib;
        Recorder recorder(zlib);
        // Replaces the Recorder's progress callback with one that also asks for an abort at the
        // first report, so the work stops as early as the stream allows.
        zlib.OnProgress = [&recorder](CompressionStream& sender, int percent) {
            recorder.Percents.push_back(percent);
            sender.SetAbort(true);
        };
        std::istringstream in(decompress ? packed : plain);
        std::ostringstream out;

        const int32_t result = decompress ? zlib.Decompress(in, out) : zlib.Compress(in, out, 9);

        EXPECT_EQ(result, -7);
        EXPECT_EQ(zlib.Result, -7);
        EXPECT_TRUE(zlib.Aborted);
        EXPECT_EQ(recorder.Messages, std::vector<std::string>{"User Abort"});
        EXPECT_EQ(recorder.Codes, std::vector<int>{-7});
        // Compressed output is measured against the full compressed form and decompressed output
        // against the plain text; either one coming out shorter means the work stopped before the
        // end.
        EXPECT_LT(out.str().size(), decompress ? plain.size() : packed.size()) << "the work stopped early";
    }
}

TEST(CompressionStreamTest, ANewOperationForgetsTheLastAbort) {
    CompressionStream zlib;
    // SetAbort alone already puts -7 in Result; the next Compress must start from a clean state
    // and succeed.
    zlib.SetAbort(true);
    EXPECT_EQ(zlib.Result, -7);
    const Recorder recorder(zlib);
    std::istringstream in(sampleBytes(10000));
    std::ostringstream out;
    EXPECT_EQ(zlib.Compress(in, out, 9), 0);
    EXPECT_EQ(recorder.Messages, std::vector<std::string>{"Success"});
}

TEST(CompressionStreamTest, DamagedInputIsAZlibErrorNotAnException) {
    const std::string packed = compress(sampleBytes(100000));
    std::string flipped = packed;
    // Inverts every bit of bytes 100 to 139, stopping early if the stream is shorter.
    for (size_t i = 100; i < 140 && i < flipped.size(); ++i)
        flipped[i] = static_cast<char>(~flipped[i]);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not compressed at all", sampleBytes(5000)},
        {"cut in half", packed.substr(0, packed.size() / 2)},
        {"cut before the checksum", packed.substr(0, packed.size() - 2)},
        {"damaged in the middle", flipped},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        CompressionStream zlib;
        const Recorder recorder(zlib);
        std::istringstream in(input);
        std::ostringstream out;
        const int32_t result = zlib.Decompress(in, out);
        // Whatever code zlib gave must be returned, stored in Result and sent once with the
        // message Zlib Error.
        EXPECT_NE(result, 0);
        EXPECT_EQ(result, zlib.Result);
        EXPECT_EQ(recorder.Messages, std::vector<std::string>{"Zlib Error"});
        ASSERT_EQ(recorder.Codes.size(), 1u);
        EXPECT_EQ(recorder.Codes[0], result);
    }
}

TEST(CompressionStreamTest, ProgressOfAnInputAbove10MillionBytesStaysWithin100) {
    // One repeated letter compresses to very little while the input passes 10 million bytes. The
    // percentages must still stay within 0 to 100 and end at 100, and TotalIn must count every
    // byte.
    const std::string plain(10500000, 'k');
    CompressionStream zlib;
    const Recorder recorder(zlib);
    std::istringstream in(plain);
    std::ostringstream out;
    ASSERT_EQ(zlib.Compress(in, out, 9), 0);
    EXPECT_EQ(zlib.TotalIn, static_cast<int64_t>(plain.size()));
    EXPECT_TRUE(progressRisesTo100(recorder.Percents));
    EXPECT_GT(recorder.Percents.size(), 100u) << "a report per block of input";
}

} // namespace
} // namespace mw::test
