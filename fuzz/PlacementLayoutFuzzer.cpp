#include "fuzz/FuzzSupport.h"
#include "model/classDrawTemplate.h"
#include "persistence/CompressionStream.h"
#include "presentation/DrawTemplateFile.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using mw::fuzz::Require;

// The two bytes every zlib stream starts with: deflate, a window of at most 32 KB, and a check that
// makes the pair a multiple of 31.
bool StartsZlibStream(std::string_view bytes) {
    if (bytes.size() < 2)
        return false;
    const auto method = static_cast<unsigned char>(bytes[0]);
    const auto flags = static_cast<unsigned char>(bytes[1]);
    return (method & 0x0F) == 8 && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}

std::string Deflate(std::string_view bytes) {
    std::istringstream input{std::string(bytes)};
    std::ostringstream output;
    mw::CompressionStream zlib;
    Require(zlib.Compress(input, output, 9) == 0, "zlib compresses any bytes");
    return std::move(output).str();
}

bool SameObject(const mw::classDrawTemplateObject& a, const mw::classDrawTemplateObject& b) {
    return a.Design == b.Design && a.ObjectType == b.ObjectType && a.Margin == b.Margin &&
           a.AnchorLeft == b.AnchorLeft && a.AnchorTop == b.AnchorTop && a.Text == b.Text &&
           a.ImageData == b.ImageData;
}

bool SameObjects(const mw::classDrawTemplate& a, const mw::classDrawTemplate& b) {
    if (a.Objects.size() != b.Objects.size())
        return false;
    for (size_t i = 0; i < a.Objects.size(); ++i) {
        if (!SameObject(a.Objects[i], b.Objects[i]))
            return false;
    }
    return true;
}

} // namespace

// Any bytes are a draw placement layout file to the loader: it loads them or returns its message, and
// keeps the objects read before any damage. Whatever it kept, a copy of the layout holds the same, and
// saving it gives a file that loads whole into the same objects. An input that does not start a zlib
// stream is compressed first, so the search reaches the records inside the stream as easily as the
// stream itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string file = StartsZlibStream(input) ? std::string(input) : Deflate(input);
    mw::classDrawTemplate layout;
    mw::LoadFromBytes(layout, file);
    const mw::classDrawTemplate copy(layout);
    Require(SameObjects(copy, layout), "a copied layout holds the same objects");

    mw::classDrawTemplate reloaded;
    Require(mw::LoadFromBytes(reloaded, mw::LayoutFileBytes(layout)).empty(), "a saved layout loads whole");
    Require(SameObjects(reloaded, layout), "a saved layout loads into the same objects");
    return 0;
}
