#include "presentation/DrawTemplateFile.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "persistence/AtomicFile.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/CompressionStream.h"
#include "persistence/WholeFile.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

namespace mw {

namespace {

constexpr int32_t LayoutVersion = 1;
constexpr int32_t ObjectVersion = 1;
constexpr int CompressionLevel = 9;
// "BM", the stream's total size, two reserved words and the offset of the pixels.
constexpr size_t BitmapFileHeaderSize = 14;
// A layout is a few objects and pictures; a stream inflating beyond this is no layout, and stopping it
// keeps a hostile file from filling memory.
constexpr std::streamoff MaxInflatedBytes = 256 * 1024 * 1024;
const std::string PlacementMissing = "Draw placement template file does not exists.";

// The length a bitmap stream gives itself in its file header, or 0 when the bytes do not start one.
size_t BitmapStreamSize(std::string_view bytes) {
    if (bytes.size() < BitmapFileHeaderSize || bytes.substr(0, 2) != "BM")
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + 2);
    const uint32_t size = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return size >= BitmapFileHeaderSize ? size : 0;
}

std::string_view AsBytes(const std::vector<uint8_t>& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::string ZlibFailure(int32_t result) {
    if (result == CompressionStream::UserAbort)
        return "The layout is too large.";
    return "Zlib Error (" + std::to_string(result) + ")";
}

// The reader takes the stream's length from its header, so an image whose header disagrees with its
// bytes would make the file unreadable; it is refused before anything is written.
void AppendImage(std::string& bytes, const std::vector<uint8_t>& image) {
    if (BitmapStreamSize(AsBytes(image)) != image.size())
        throw Error("The image of a layout object is not a valid bitmap.");
    bytes.append(AsBytes(image));
}

std::string ObjectBytes(const classDrawTemplateObject& object) {
    BinaryWriter writer;
    writer.WriteInt32(ObjectVersion);
    for (const int32_t value :
         {object.Design.Left, object.Design.Top, object.Design.Right, object.Design.Bottom, object.ObjectType,
          object.Margin, object.AnchorLeft, object.AnchorTop})
        writer.WriteInt32(value);
    writer.WriteString(object.Text);
    writer.WriteBool(!object.ImageData.empty());
    std::string bytes = writer.Take();
    if (!object.ImageData.empty())
        AppendImage(bytes, object.ImageData);
    return bytes;
}

std::string LayoutBytes(const classDrawTemplate& layout) {
    BinaryWriter writer;
    writer.WriteInt32(LayoutVersion);
    writer.WriteInt32(static_cast<int32_t>(layout.Objects.size()));
    std::string bytes = writer.Take();
    for (const classDrawTemplateObject& object : layout.Objects)
        bytes += ObjectBytes(object);
    return bytes;
}

std::string Compress(const std::string& bytes) {
    std::istringstream input(bytes);
    std::ostringstream output;
    CompressionStream zlib;
    const int32_t result = zlib.Compress(input, output, CompressionLevel);
    if (result != 0)
        throw Error(ZlibFailure(result));
    return std::move(output).str();
}

struct Inflated {
    std::string Bytes;
    // Empty when the stream was whole; otherwise the bytes are what came out before the damage.
    std::string Failure;
};

Inflated Inflate(std::string_view fileBytes) {
    std::istringstream file{std::string(fileBytes)};
    std::ostringstream output;
    CompressionStream zlib;
    zlib.OnProgress = [&output](CompressionStream& sender, int) {
        if (output.tellp() > MaxInflatedBytes)
            sender.SetAbort(true);
    };
    const int32_t result = zlib.Decompress(file, output);
    return {std::move(output).str(), result == 0 ? std::string() : ZlibFailure(result)};
}

void RequireVersion(int32_t version, int32_t supported) {
    if (version != supported)
        throw Error("Unsupported layout version " + std::to_string(version));
}

// The reader checks the length against the bytes left before it copies anything.
std::vector<uint8_t> ReadBitmap(BinaryReader& reader) {
    const std::string header = reader.ReadBytes(BitmapFileHeaderSize);
    const size_t size = BitmapStreamSize(header);
    if (size == 0)
        throw Error("Bitmap image is not valid");
    const std::string rest = reader.ReadBytes(size - BitmapFileHeaderSize);
    std::vector<uint8_t> image(header.begin(), header.end());
    image.insert(image.end(), rest.begin(), rest.end());
    return image;
}

std::unique_ptr<classDrawTemplateObject> ReadObject(classDrawTemplate& layout, BinaryReader& reader) {
    RequireVersion(reader.ReadInt32(), ObjectVersion);
    Rect design;
    design.Left = reader.ReadInt32();
    design.Top = reader.ReadInt32();
    design.Right = reader.ReadInt32();
    design.Bottom = reader.ReadInt32();
    const int32_t objectType = reader.ReadInt32();
    auto object = std::make_unique<classDrawTemplateObject>(layout, objectType, design);
    object->Margin = reader.ReadInt32();
    object->AnchorLeft = reader.ReadInt32();
    object->AnchorTop = reader.ReadInt32();
    object->Text = reader.ReadString();
    if (reader.ReadBool())
        object->ImageData = ReadBitmap(reader);
    return object;
}

// The count allocates nothing: each object is added once it is read whole, so a count beyond the data
// stops at the first missing object and keeps the ones before it.
void ReadObjects(classDrawTemplate& layout, BinaryReader& reader) {
    RequireVersion(reader.ReadInt32(), LayoutVersion);
    const int32_t count = reader.ReadInt32();
    if (count < 0)
        throw Error("Stream read error");
    for (int32_t i = 0; i < count; ++i)
        layout.Objects.Add(ReadObject(layout, reader));
}

// What a new layout holds, put in place of the objects: the layout itself cannot be assigned.
void StartOver(classDrawTemplate& layout) {
    const classDrawTemplate fresh;
    layout.Current = nullptr;
    layout.Selected = nullptr;
    layout.Objects.Clear();
    for (const classDrawTemplateObject& object : fresh.Objects)
        layout.Objects.Add(std::make_unique<classDrawTemplateObject>(object, layout));
}

} // namespace

std::string LayoutFileBytes(const classDrawTemplate& layout) {
    return Compress(LayoutBytes(layout));
}

std::string LoadFromBytes(classDrawTemplate& layout, std::string_view fileBytes) {
    try {
        const Inflated inflated = Inflate(fileBytes);
        layout.Current = nullptr;
        layout.Selected = nullptr;
        layout.Objects.Clear();
        std::string readFailure;
        try {
            BinaryReader reader(inflated.Bytes);
            ReadObjects(layout, reader);
        } catch (const std::exception& e) {
            readFailure = e.what();
        }
        // A broken stream is the cause even when the bytes before the break read well.
        const std::string& failure = inflated.Failure.empty() ? readFailure : inflated.Failure;
        return failure.empty() ? "" : "Error loading file: " + failure;
    } catch (const std::exception& e) {
        return std::string("Error loading file: ") + e.what();
    }
}

std::string SaveToFile(const classDrawTemplate& layout, const std::string& fileName) {
    try {
        WriteFileAtomically(fileName, LayoutFileBytes(layout));
        return "";
    } catch (const std::exception& e) {
        return std::string("Error saving file: ") + e.what();
    }
}

std::string LoadFromFile(classDrawTemplate& layout, const std::string& fileName) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(fileName);
    } catch (const std::exception& e) {
        // Nothing was read, so the layout stays as it was.
        return std::string("Error loading file: ") + e.what();
    }
    return LoadFromBytes(layout, bytes);
}

void LoadPlacementTemplate(Tournament& tournament) {
    const std::string path =
        LocateTemplateFile(tournament, tournament.DrawPlacementTemplate, PlacementMissing);
    StartOver(tournament.DrawTemplate);
    const std::string error = LoadFromFile(tournament.DrawTemplate, path);
    if (error.empty())
        return;
    tournament.LoadErrors.push_back(error);
    throw Error(error);
}

} // namespace mw
