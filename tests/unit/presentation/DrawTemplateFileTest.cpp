/*
 * Tests saving and loading draw layouts as zlib-compressed files. The tests cover round trips of
 * every object type and the exact byte layout of the saved fields. They also cover damaged files
 * that must fail with a message rather than an exception, and saves that fail without touching the
 * previous file. Global operator new is replaced so that a load can be watched for huge single
 * allocations driven by lengths read from a file. Expected streams are built with ByteBuilder and
 * zlib directly. The placement-template tests point the application directory at a temporary
 * folder through a fixture.
 */
#include "presentation/DrawTemplateFile.h"

#include "model/ApplicationDirectory.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "support/ByteBuilder.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

// Every allocation of this test program passes here, so the damaged-file tests can see the largest
// block a load asked for: a length taken on trust from a file would show as a huge request.
namespace {
// Set only inside an AllocationWatch, so allocations made by gtest and by setup are not counted.
std::atomic<bool> watchingAllocations{false};
// The largest size requested while watching is kept here.
std::atomic<std::size_t> largestAllocation{0};
} // namespace

// Replaces the global allocator for the whole test program, so every new in every test passes
// here.
void* operator new(std::size_t size) {
    if (watchingAllocations.load(std::memory_order_relaxed)) {
        std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
        // compare_exchange_weak reloads seen on failure, so the loop ends once the stored maximum
        // is at least size, even under concurrent updates.
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    // Size 0 is raised to 1 because malloc(0) may return null, which would otherwise be reported
    // as bad_alloc.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// Kept out of line: inlined, GCC sees a block from operator new reach free() and takes it for a mismatch.
[[gnu::noinline]] void operator delete(void* block) noexcept {
    // Blocks come from malloc in operator new above, so they must go back through free.
    std::free(block);
}

// The sized form ignores the size, because malloc keeps track of it.
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace mw {
namespace {

using test::ByteBuilder;
using test::ReadFile;
using test::WriteFile;
using Object = classDrawTemplateObject;

// Resets the maximum and starts watching on construction, then stops on destruction. The counters
// are global, so only one watch may be alive at a time.
class AllocationWatch {
public:
    AllocationWatch() {
        largestAllocation = 0;
        watchingAllocations = true;
    }
    ~AllocationWatch() { watchingAllocations = false; }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    std::size_t Largest() const { return largestAllocation; }
};

// Writes the lowest byte first. For example, 70 with size 4 gives 70, 0, 0, 0.
void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A complete 2 x 2 pixel, 24-bit Windows bitmap stream: file header, info header, two padded rows.
std::vector<uint8_t> SmallBitmap() {
    // One header field: its value and its width in bytes.
    struct Field {
        uint32_t value;
        int size;
    };
    // Total size 70, pixels at 54; then a 40-byte info header: 2 x 2, one plane, 24 bits, 16 pixel bytes.
    const Field headers[] = {{70, 4}, {0, 2}, {0, 2},  {54, 4},   {40, 4},   {2, 4}, {2, 4}, {1, 2},
                             {24, 2}, {0, 4}, {16, 4}, {2835, 4}, {2835, 4}, {0, 4}, {0, 4}};
    // The file header starts with the two magic bytes, followed by the fields above in order.
    std::string bytes = "BM";
    for (const Field& field : headers)
        PutLittleEndian(bytes, field.value, field.size);
    // Each row holds 2 pixels of 3 bytes, padded from 6 to 8. Two rows make the 16 pixel bytes,
    // and 54 + 16 is the declared total of 70.
    bytes += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00", 16);
    return {bytes.begin(), bytes.end()};
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// zlib itself, not the program's wrapper, so a fault in the wrapper cannot hide on both sides.
std::string Deflate(const std::string& bytes) {
    // compressBound is zlib's worst-case output size, so compress2 cannot run out of room.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9),
              Z_OK);
    // The buffer is cut down to the length compress2 reports it actually wrote.
    out.resize(size);
    return out;
}

std::string Inflate(const std::string& bytes) {
    // The output is capped at 1 MiB. A larger result makes uncompress fail rather than grow the
    // buffer, and the expectation then reports it.
    uLongf size = 1 << 20;
    std::string out(size, '\0');
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// An object record up to its text: version 1, design 1, 2, 3, 4, margin 6, no anchors.
ByteBuilder& ObjectHead(ByteBuilder& bytes, int32_t objectType) {
    // The field order is version, left, top, right, bottom, type, margin, anchor left, anchor top,
    // matching the saved layout checked further down.
    return bytes.Int32(1).Int32(1).Int32(2).Int32(3).Int32(4).Int32(objectType).Int32(6).Int32(0).Int32(0);
}

ByteBuilder& ObjectRecord(ByteBuilder& bytes, int32_t objectType, const std::string& text) {
    // The last Int32(0) is the image flag, so the record carries no bitmap.
    return ObjectHead(bytes, objectType).Text(text).Int32(0);
}

// Owner is left out, because a loaded object belongs to a different layout than the saved one.
void ExpectSameObject(const Object& loaded, const Object& saved) {
    EXPECT_EQ(loaded.Design, saved.Design);
    EXPECT_EQ(loaded.ObjectType, saved.ObjectType);
    EXPECT_EQ(loaded.Margin, saved.Margin);
    EXPECT_EQ(loaded.AnchorLeft, saved.AnchorLeft);
    EXPECT_EQ(loaded.AnchorTop, saved.AnchorTop);
    EXPECT_EQ(loaded.Text, saved.Text);
    EXPECT_EQ(loaded.ImageData, saved.ImageData);
}

TEST(DrawTemplateFile, EveryObjectTypeSurvivesSavingAndLoading) {
    test::TempFolder folder;
    classDrawTemplate saved;
    // The changed values are a zero margin, anchors, a negative left edge, and text with non-ASCII
    // characters and a CR LF pair, so each must survive exactly.
    saved.Objects[0].Margin = 0;
    Object& rankings = saved.AddObject(Object::TypeRankings, Rect{10, 10, 210, 100});
    rankings.AnchorLeft = 1;
    saved.AddObject(Object::TypeTitle, Rect{10, 10, 400, 30}).AnchorTop = 1;
    Object& image = saved.AddObject(Object::TypeImage, Rect{-5, 450, 7, 462});
    image.ImageData = SmallBitmap();
    image.Margin = 12;
    saved.AddObject(Object::TypeText, Rect{300, 20, 500, 60}).Text = "Finale – Ürün 決勝\r\nline two";
    const std::string file = folder.File("layout.TDT");
    ASSERT_EQ(SaveToFile(saved, file), "");

    classDrawTemplate loaded;
    // These point into the loaded layout before the load, so the test can show that loading clears
    // them.
    loaded.Current = &loaded.Objects[0];
    loaded.Selected = &loaded.Objects[0];
    ASSERT_EQ(LoadFromFile(loaded, file), "");

    ASSERT_EQ(loaded.Objects.size(), saved.Objects.size());
    for (size_t i = 0; i < saved.Objects.size(); ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        ExpectSameObject(loaded.Objects[i], saved.Objects[i]);
        // Every loaded object must point back to the layout it was loaded into.
        EXPECT_EQ(loaded.Objects[i].Owner, &loaded);
    }
    EXPECT_EQ(loaded.Current, nullptr);
    EXPECT_EQ(loaded.Selected, nullptr);
    // Only the target file may remain in the folder, which shows that no temporary file is left
    // behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"layout.TDT"});
}

TEST(DrawTemplateFile, WritesOneLevelNineZlibStreamOfTheFields) {
    test::TempFolder folder;
    classDrawTemplate layout;
    // A bottom of 40000 needs more than two bytes, so a narrower field would show up as a
    // mismatch.
    Object& image = layout.AddObject(Object::TypeImage, Rect{-1, 2, 300, 40000});
    image.Margin = 3;
    image.AnchorLeft = 1;
    image.Text = "Ab";
    image.ImageData = SmallBitmap();
    const std::string file = folder.File("tiny.TDT");
    ASSERT_EQ(SaveToFile(layout, file), "");

    const std::string compressed = ReadFile(file);
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed.substr(0, 2), "\x78\xDA") << "zlib header of the best compression";
    // The whole saved file must inflate as one zlib stream.
    const std::string bytes = Inflate(compressed);

    // A 4-byte little-endian integer, written exactly as ByteBuilder writes it.
    const auto i32 = [](int32_t value) { return ByteBuilder().Int32(value).Bytes(); };
    // The first object is the draw area every new layout starts with. The text is a length
    // followed by its bytes, and a flag of 1 is followed by the whole bitmap file stream.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"layout version", i32(1)}, {"object count", i32(2)},
        {"1 version", i32(1)},      {"1 left", i32(120)},
        {"1 top", i32(200)},        {"1 right", i32(720)},
        {"1 bottom", i32(445)},     {"1 type", i32(1)},
        {"1 margin", i32(6)},       {"1 anchor left", i32(0)},
        {"1 anchor top", i32(0)},   {"1 text length", i32(0)},
        {"1 image flag", i32(0)},   {"2 version", i32(1)},
        {"2 left", i32(-1)},        {"2 top", i32(2)},
        {"2 right", i32(300)},      {"2 bottom", i32(40000)},
        {"2 type", i32(4)},         {"2 margin", i32(3)},
        {"2 anchor left", i32(1)},  {"2 anchor top", i32(0)},
        {"2 text length", i32(2)},  {"2 text", "Ab"},
        {"2 image flag", i32(1)},   {"2 bitmap stream", AsText(SmallBitmap())},
    };
    // The fields are matched one after another, so the first wrong field is reported together with
    // its byte offset.
    size_t offset = 0;
    for (const auto& [name, expected] : fields) {
        EXPECT_EQ(bytes.substr(offset, expected.size()), expected) << name << " at byte " << offset;
        offset += expected.size();
    }
    EXPECT_EQ(bytes.size(), offset) << "nothing follows the last object";
}

// objectsKept is how many objects the layout holds after the failed load, and messageStart is the
// prefix the returned message must have.
struct DamagedFile {
    std::string name;
    std::string fileBytes;
    size_t objectsKept;
    std::string messageStart;
};

std::vector<DamagedFile> DamagedFiles() {
    const std::string readError = "Error loading file: Stream read error";
    ByteBuilder endsInSecond;
    // This is layout version 1 with a count of 2, holding a first object with the text "kept" and
    // a second with "lost".
    ObjectRecord(ObjectRecord(endsInSecond.Int32(1).Int32(2), Object::TypeDrawArea, "kept"), Object::TypeText,
                 "lost");
    ByteBuilder hugeCount;
    // A count of 0x7FFFFFFF with one record behind it. The load must fail after that record rather
    // than reserve room for the claimed count.
    ObjectRecord(hugeCount.Int32(1).Int32(0x7FFFFFFF), Object::TypeDrawArea, "kept");
    ByteBuilder hugeText;
    // The text length is written by hand as 0x7FFFFFF0, with only four bytes of text behind it.
    // Mark lets the same field be rewritten below.
    ObjectHead(hugeText.Int32(1).Int32(1), Object::TypeText)
        .Mark("text")
        .Int32(0x7FFFFFF0)
        .Raw("abcd")
        .Int32(0);
    ByteBuilder negativeText = hugeText;
    // The same stream as hugeText, with the text length rewritten as -1.
    negativeText.PatchInt32("text", 0, -1);
    ByteBuilder bitmapHead;
    // An image record whose flag is 1. The bitmap stream is appended by withBitmap, or left out
    // entirely.
    ObjectHead(bitmapHead.Int32(1).Int32(1), Object::TypeImage).Text("").Int32(1);
    // A magic pair, the declared total size in the place the bitmap file header gives it, then 64
    // zero bytes.
    const auto withBitmap = [&](uint32_t declaredSize, const std::string& magic) {
        std::string bytes = bitmapHead.Bytes() + magic;
        PutLittleEndian(bytes, declaredSize, 4);
        return bytes + std::string(64, '\0');
    };
    const std::string whole = endsInSecond.Bytes();
    return {
        {"not a zlib stream", "This is not a layout file at all.", 0, "Error loading file: Zlib Error"},
        {"empty file", "", 0, "Error loading file: Zlib Error"},
        {"compressed stream cut short", Deflate(whole).substr(0, 8), 0, "Error loading file: Zlib Error"},
        {"data ends inside the second object", Deflate(whole.substr(0, whole.size() - 3)), 1, readError},
        {"count far beyond the data", Deflate(hugeCount.Bytes()), 1, readError},
        {"text length far beyond the data", Deflate(hugeText.Bytes()), 0, readError},
        {"negative text length", Deflate(negativeText.Bytes()), 0, readError},
        {"bitmap size far beyond the data", Deflate(withBitmap(0xFFFFFFF0u, "BM")), 0, readError},
        {"bitmap size below its header", Deflate(withBitmap(10, "BM")), 0,
         "Error loading file: Bitmap image is not valid"},
        {"image that is no bitmap", Deflate(withBitmap(70, "PN")), 0,
         "Error loading file: Bitmap image is not valid"},
        {"unknown layout version", Deflate(ByteBuilder().Int32(2).Int32(0).Bytes()), 0,
         "Error loading file: Unsupported layout version 2"},
        {"image flag without a stream", Deflate(bitmapHead.Bytes()), 0, readError},
    };
}

// The layout starts with one object and a selection. For most damaged files it must end with none,
// and always with no selection.
TEST(DrawTemplateFile, DamagedFilesFailWithoutThrowingOrAllocatingTheirClaims) {
    test::TempFolder folder;
    for (const DamagedFile& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged.name);
        const std::string file = folder.File("damaged.TDT");
        WriteFile(file, damaged.fileBytes);
        classDrawTemplate layout;
        // Pointing at the object a new layout holds, so the test can show that the load clears the
        // selection.
        layout.Selected = &layout.Objects[0];
        std::string message;
        size_t largest = 0;
        {
            const AllocationWatch watch;
            EXPECT_NO_THROW(message = LoadFromFile(layout, file));
            largest = watch.Largest();
        }
        // rfind starting at position 0 succeeds only at the start, so this is a prefix test.
        EXPECT_EQ(message.rfind(damaged.messageStart, 0), 0u) << message;
        EXPECT_EQ(layout.Objects.size(), damaged.objectsKept);
        if (!layout.Objects.empty()) {
            // Any object that was kept must be the record read before the damage.
            EXPECT_EQ(layout.Objects[0].Text, "kept");
        }
        EXPECT_EQ(layout.Selected, nullptr);
        // Each claimed size is far beyond 1 MiB, so a larger block means a length read from the
        // file was allocated on trust.
        EXPECT_LT(largest, 1u << 20) << "bytes asked for at once";
    }
}

TEST(DrawTemplateFile, AStreamCutShortKeepsTheObjectsBeforeTheCut) {
    test::TempFolder folder;
    classDrawTemplate saved;
    // 200 objects make a compressed stream long enough that a cut at two thirds falls inside the
    // object data.
    for (int i = 0; i < 200; ++i)
        saved.AddObject(Object::TypeText, Rect{i, 2 * i, 3 * i, 4 * i}).Text =
            "Text object " + std::to_string(i);
    const std::string file = folder.File("cut.TDT");
    ASSERT_EQ(SaveToFile(saved, file), "");
    const std::string bytes = ReadFile(file);
    // Only the compressed file is cut, so the inflated bytes end part way through.
    WriteFile(file, bytes.substr(0, bytes.size() * 2 / 3));

    classDrawTemplate loaded;
    const std::string message = LoadFromFile(loaded, file);

    EXPECT_EQ(message.rfind("Error loading file: ", 0), 0u) << message;
    ASSERT_GT(loaded.Objects.size(), 0u);
    // Some objects but not all must load, and each loaded one must match its saved object at the
    // same index.
    ASSERT_LT(loaded.Objects.size(), saved.Objects.size());
    for (size_t i = 0; i < loaded.Objects.size(); ++i)
        ExpectSameObject(loaded.Objects[i], saved.Objects[i]);
}

// The file functions are the bytes functions with the disk around them: what is saved is
// LayoutFileBytes, and bytes load, whole or damaged, as the file holding them does.
TEST(DrawTemplateFile, BytesSaveAndLoadAsTheFileDoes) {
    test::TempFolder folder;
    classDrawTemplate saved;
    saved.AddObject(Object::TypeImage, Rect{-5, 450, 7, 462}).ImageData = SmallBitmap();
    saved.AddObject(Object::TypeText, Rect{300, 20, 500, 60}).Text = "Finale – Ürün";
    const std::string file = folder.File("layout.TDT");
    ASSERT_EQ(SaveToFile(saved, file), "");
    const std::string bytes = LayoutFileBytes(saved);
    EXPECT_EQ(ReadFile(file), bytes);

    classDrawTemplate fromBytes;
    ASSERT_EQ(LoadFromBytes(fromBytes, bytes), "");
    ASSERT_EQ(fromBytes.Objects.size(), saved.Objects.size());
    for (size_t i = 0; i < saved.Objects.size(); ++i)
        ExpectSameObject(fromBytes.Objects[i], saved.Objects[i]);

    // The last 20 bytes are dropped from the compressed bytes, so the file and the byte string
    // hold the same damaged data.
    const std::string cut = bytes.substr(0, bytes.size() - 20);
    WriteFile(file, cut);
    classDrawTemplate cutFile;
    classDrawTemplate cutBytes;
    const std::string fileMessage = LoadFromFile(cutFile, file);
    EXPECT_EQ(fileMessage.rfind("Error loading file: ", 0), 0u) << fileMessage;
    // Loading the bytes must produce the same message and the same object count as loading the
    // file.
    EXPECT_EQ(LoadFromBytes(cutBytes, cut), fileMessage);
    EXPECT_EQ(cutBytes.Objects.size(), cutFile.Objects.size());
}

// An image that is no bitmap stream could not be read back, so its layout has no bytes at all.
TEST(DrawTemplateFile, ALayoutWithABrokenImageHasNoBytes) {
    classDrawTemplate layout;
    // The bytes start with the magic pair but are too short to be a bitmap stream.
    layout.AddObject(Object::TypeImage, Rect{0, 0, 10, 10}).ImageData = {'B', 'M', 1, 2, 3};
    EXPECT_THROW(LayoutFileBytes(layout), Error);
}

TEST(DrawTemplateFile, AFileThatCannotBeOpenedLeavesTheLayoutAsItWas) {
    test::TempFolder folder;
    classDrawTemplate layout;
    layout.AddObject(Object::TypeTitle, Rect{1, 2, 3, 4});

    const std::string message = LoadFromFile(layout, folder.File("absent.TDT"));

    EXPECT_EQ(message.rfind("Error loading file: Cannot open file \"", 0), 0u) << message;
    // The two objects are the one a new layout starts with plus the title. A file that cannot be
    // opened changes nothing, unlike the damaged files above, which empty the layout.
    EXPECT_EQ(layout.Objects.size(), 2u);
}

TEST(DrawTemplateFile, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    test::TempFolder folder;
    const std::string intoMissingFolder =
        SaveToFile(classDrawTemplate(), folder.File("no such folder/kvt.TDT"));
    EXPECT_EQ(intoMissingFolder.rfind("Error saving file: ", 0), 0u) << intoMissingFolder;
    EXPECT_TRUE(folder.Entries().empty());

    const std::string file = folder.File("kvt.TDT");
    ASSERT_EQ(SaveToFile(classDrawTemplate(), file), "");
    const std::string before = ReadFile(file);
    classDrawTemplate brokenImage;
    // A header claiming more bytes than the image has would make the saved file unreadable.
    std::vector<uint8_t> image = SmallBitmap();
    // Removing the last byte leaves 69 bytes, while the header still declares 70.
    image.pop_back();
    brokenImage.AddObject(Object::TypeImage, Rect{0, 0, 2, 2}).ImageData = image;

    const std::string overExisting = SaveToFile(brokenImage, file);

    EXPECT_EQ(overExisting.rfind("Error saving file: ", 0), 0u) << overExisting;
    // The earlier file must be left byte for byte as it was, and no other entry may appear next to
    // it.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kvt.TDT"});
}

// Points the application directory at a temporary folder for the length of each test, and sets it
// back to empty afterwards so other tests do not see it.
class PlacementTemplate : public ::testing::Test {
protected:
    PlacementTemplate() { SetApplicationDirectory(folder.Path()); }
    ~PlacementTemplate() override { SetApplicationDirectory({}); }

    test::TempFolder folder;
    Tournament tournament;
};

// The message is both thrown and added to the tournament's LoadErrors, and the template name is
// left as it was.
TEST_F(PlacementTemplate, AMissingFileIsLoggedAndRaised) {
    const std::string message = "Draw placement template file does not exists.";
    tournament.DrawPlacementTemplate = "absent.TDT";

    try {
        LoadPlacementTemplate(tournament);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(tournament.LoadErrors, std::vector<std::string>{message});
    EXPECT_EQ(tournament.DrawPlacementTemplate, "absent.TDT");
}

TEST_F(PlacementTemplate, LoadsTheFileFoundInTheApplicationDirectory) {
    classDrawTemplate club;
    // The draw area is moved off its default place, so the check below proves the object came from
    // the file.
    club.Objects[0].Design = Rect{0, 0, 500, 300};
    club.AddObject(Object::TypeText, Rect{0, 310, 500, 340}).Text = "Sponsored by the club";
    ASSERT_EQ(SaveToFile(club, folder.File("club.TDT")), "");
    tournament.DrawPlacementTemplate = "club.TDT";
    // The selection points into the template before the load and must be cleared by it.
    tournament.DrawTemplate.Selected = &tournament.DrawTemplate.Objects[0];

    LoadPlacementTemplate(tournament);

    ASSERT_EQ(tournament.DrawTemplate.Objects.size(), 2u);
    EXPECT_EQ(tournament.DrawTemplate.Objects[0].Design, (Rect{0, 0, 500, 300}));
    EXPECT_EQ(tournament.DrawTemplate.Objects[1].Text, "Sponsored by the club");
    EXPECT_EQ(tournament.DrawTemplate.Objects[1].Owner, &tournament.DrawTemplate);
    EXPECT_EQ(tournament.DrawTemplate.Selected, nullptr);
    EXPECT_TRUE(tournament.LoadErrors.empty());
}

TEST_F(PlacementTemplate, ADamagedFileIsLoggedAndRaisedWithTheLoadError) {
    // No template name is set, yet the damaged kvt.TDT in the application directory is what the
    // load is expected to reach.
    WriteFile(folder.File("kvt.TDT"), "not compressed");

    try {
        LoadPlacementTemplate(tournament);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Error loading file: ", 0), 0u) << error.what();
        EXPECT_EQ(tournament.LoadErrors, std::vector<std::string>{error.what()});
    }
    // The failed load leaves the tournament's template with no objects.
    EXPECT_TRUE(tournament.DrawTemplate.Objects.empty());
}

TEST(ShippedLayout, HasTheDrawAreaAtItsPlaceAndNothingOverlapping) {
    classDrawTemplate layout;
    // Loads the layout file stored under the source tree's data directory.
    ASSERT_EQ(LoadFromFile(layout, std::string(MW_SOURCE_DATA_DIR) + "/kvt.TDT"), "");

    // Type 1 is the draw area's type, as the saved field list above shows.
    const Object* drawArea = layout.Objects.FindFirst([](const Object& o) { return o.ObjectType == 1; });
    ASSERT_NE(drawArea, nullptr);
    EXPECT_EQ(drawArea->Design, (Rect{120, 200, 720, 445}));
    for (const int32_t type : {Object::TypeRankings, Object::TypeTitle})
        EXPECT_NE(layout.Objects.FindFirst([type](const Object& o) { return o.ObjectType == type; }), nullptr)
            << "type " << type;
    for (const Object& a : layout.Objects) {
        EXPECT_TRUE(a.ImageData.empty());
        for (const Object& b : layout.Objects) {
            // Two frames are apart when one lies wholly to one side of or above the other. Shared
            // edges count as apart because the comparisons use <=.
            const bool apart = a.Design.Right <= b.Design.Left || b.Design.Right <= a.Design.Left ||
                               a.Design.Bottom <= b.Design.Top || b.Design.Bottom <= a.Design.Top;
            // Each object is compared with itself too, and the address test skips that pair.
            EXPECT_TRUE(&a == &b || apart) << "types " << a.ObjectType << " and " << b.ObjectType;
        }
    }
}

} // namespace
} // namespace mw
