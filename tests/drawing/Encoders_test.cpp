// The encoder list, the lookup by format and saving images, against the real GDI+, with
// pictures made in the run (ImageFixtures.h).
#include "drawing/Encoders.h"
#include "drawing/Image.h"

#include "ImageFixtures.h"
#include "support/Wine.h"

#include <windows.h>
#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;
namespace Fx = ImageFixtures;

// A stand-in keeps the encoder parameters GDI+ is handed as records, which outlive the call;
// none at all when GDI+ gets a null block.
template<> struct DrawingTest::Kept<const G::EncoderParameters*> {
    using Type = std::optional<EncoderParameters>;
};
template<>
inline std::optional<EncoderParameters> DrawingTest::Keep<const G::EncoderParameters*>(const G::EncoderParameters* block)
{
    // Null stays apart from a block of count 0, so a test can tell no parameters from an empty set
    // of them.
    if (!block) return std::nullopt;
    // The length follows from the block's own count: up to the first parameter, then one record
    // for each. With 4-byte pointers that is 4 + 1 * 28 = 32 bytes for a single parameter, and 4
    // for a count of 0.
    return Detail::ReadEncoderParameterBlock(
        block, offsetof(G::EncoderParameters, Parameter) + block->Count * sizeof(G::EncoderParameter));
}

namespace {

const char* const PageDimension = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";
const Text QualityCategory = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
const Text SaveFlagCategory = "{292266FC-AC40-47BF-8CFC-A85B89A655DE}";

// A path in the temporary folder, the file removed with the object.
class TemporaryPath {
public:
    explicit TemporaryPath(const char* name)
    {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        // The process id keeps two runs at the same time off each other's files. Within a run the
        // name alone tells paths apart, so two living objects must not share one.
        path_ = Text(folder) + "encoders-" + std::to_string(GetCurrentProcessId()) + "-" + name;
        // A file left by an earlier process with the same id would make Exists() true before
        // anything was saved.
        DeleteFileA(path_.c_str());
    }
    // Deleting a file that was never written simply fails, which suits the tests that expect none.
    // Windows does not delete a file that is held open without delete sharing, so an image using
    // the path has to be gone first.
    ~TemporaryPath() { DeleteFileA(path_.c_str()); }
    const char* Path() const { return path_.c_str(); }
    bool Exists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    Text path_;
};

Text LowerCase(Text text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

ByteArray LongValues(const std::vector<std::uint32_t>& values)
{
    // Four bytes for each value in the machine's own order, so {50} becomes 32 00 00 00 on
    // Windows. An empty list gives an empty array, and memcpy is then skipped because data() may
    // be null.
    ByteArray bytes(values.size() * sizeof(std::uint32_t));
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// One parameter of one Long value, as the JPEG quality and the save flag take it.
EncoderParameters OneLong(const Text& category, std::uint32_t value)
{
    return {1, {{category, 1, G::EncoderParameterValueTypeLong, LongValues({value})}}};
}

void Fill(Bitmap& bitmap, int width, int height, G::ARGB colour)
{
    // A failed assertion returns from this helper alone: the test is marked as failed but carries
    // on after the call. ASSERT_ macros also need the function to return void.
    ASSERT_TRUE(bitmap.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, colour);
}

// Busy enough that a JPEG's quality shows in its size.
void FillWithPattern(Bitmap& bitmap, int width, int height)
{
    ASSERT_TRUE(bitmap.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The remainders keep each channel within 0 to 255, so the shifts below cannot spill
            // into a neighbour. At x = 2, y = 3 they are 107, 42 and 5, which makes the pixel
            // 0xFF6B2A05.
            const G::ARGB red = (x * 37 + y * 11) % 256, green = x * y * 7 % 256, blue = (x ^ y) * 5 % 256;
            bitmap.SetPixel(x, y, 0xFF000000 | red << 16 | green << 8 | blue);
        }
}

std::uint32_t WordAt(const ByteArray& bytes, std::size_t offset)
{
    // Copied rather than read through a cast pointer, which avoids any question of alignment or
    // aliasing. The caller makes sure that offset + 4 lies within the bytes.
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// ---- the encoder list and the lookup

TEST(GetImageEncoders, ReplacesTheSequenceWithOneWholeRecordPerEncoder)
{
    // Twelve old records go in. If the call appended to them, the size would differ from the
    // count; if it left one in place, its five-character ids would fail the length check of 38.
    EncoderInfo stale;
    stale.Clsid = stale.FormatId = "stale";
    std::vector<EncoderInfo> encoders(12, stale);
    const int count = GetImageEncoders(encoders);
    EXPECT_EQ(G::Ok, LastStatus);
    ASSERT_GT(count, 0);
    ASSERT_EQ(static_cast<std::size_t>(count), encoders.size());

    bool jpegSeen = false;
    for (const EncoderInfo& encoder : encoders) {
        SCOPED_TRACE(encoder.MimeType);
        // A GUID text is 36 characters of digits and hyphens plus two braces.
        EXPECT_EQ(38u, encoder.Clsid.size());
        EXPECT_EQ(38u, encoder.FormatId.size());
        // The signatures lie end to end, SigCount of them at SigSize bytes each: two of three
        // bytes would make six. The mask has a byte for each byte of the pattern.
        EXPECT_EQ(encoder.SigCount * encoder.SigSize, encoder.SigPattern.size());
        EXPECT_EQ(encoder.SigCount * encoder.SigSize, encoder.SigMask.size());
        // The checks below hold for JPEG only; jpegSeen makes sure that they ran at all.
        if (encoder.FormatId != JpegFormat) continue;
        jpegSeen = true;
        EXPECT_EQ("image/jpeg", encoder.MimeType);
        EXPECT_NE(Text::npos, encoder.FilenameExtension.find("*.JPG"));
        EXPECT_FALSE(encoder.CodecName.empty());
        EXPECT_TRUE(encoder.Flags & G::ImageCodecFlagsEncoder);
        // Stops the test before the two index reads if the pattern is shorter. FF D8 is how a JPEG
        // stream starts.
        ASSERT_GE(encoder.SigPattern.size(), 2u);
        EXPECT_EQ(0xFF, encoder.SigPattern[0]);
        EXPECT_EQ(0xD8, encoder.SigPattern[1]);
    }
    EXPECT_TRUE(jpegSeen);
}

// GDI+'s texts here are ASCII: each UTF-16 unit is one byte of the Text.
Text AsciiOf(const wchar_t* text)
{
    Text ascii;
    // A null text gives an empty one, so a codec field that GDI+ leaves null compares equal to an
    // empty member.
    for (; text && *text; ++text) {
        EXPECT_LT(*text, 0x80);
        ascii.push_back(static_cast<char>(*text));
    }
    return ascii;
}

ByteArray BytesAt(const BYTE* first, std::size_t length)
{ return first ? ByteArray(first, first + length) : ByteArray(); }

// Each member comes from its own field of GDI+'s ImageCodecInfo, read here through the flat
// API. Within an encoder the fields differ: a pattern from its mask, a count from a size, the
// version from the flags, the texts from one another.
TEST(GetImageEncoders, EachRecordHoldsItsOwnEncodersFields)
{
    UINT count = 0;
    UINT size = 0;
    // The size is more than count times the structure: GDI+ puts the texts and signature bytes
    // that the structures point to in the same buffer. The buffer therefore has to live as long as
    // codecs is read.
    ASSERT_EQ(G::Ok, Flat::GdipGetImageEncodersSize(&count, &size));
    std::vector<std::uint8_t> buffer(size);
    const auto* codecs = reinterpret_cast<const G::ImageCodecInfo*>(buffer.data());
    ASSERT_EQ(G::Ok, Flat::GdipGetImageEncoders(count, size, reinterpret_cast<G::ImageCodecInfo*>(buffer.data())));

    std::vector<EncoderInfo> encoders;
    ASSERT_EQ(static_cast<int>(count), GetImageEncoders(encoders));
    // The loop pairs the two lists by index, so it relies on equal lengths and on both queries
    // giving the same order.
    ASSERT_EQ(count, encoders.size());
    for (UINT i = 0; i < count; ++i) {
        const G::ImageCodecInfo& codec = codecs[i];
        const EncoderInfo& encoder = encoders[i];
        SCOPED_TRACE(AsciiOf(codec.MimeType));
        EXPECT_EQ(GuidToText(codec.Clsid), encoder.Clsid);
        EXPECT_EQ(GuidToText(codec.FormatID), encoder.FormatId);
        EXPECT_EQ(AsciiOf(codec.CodecName), encoder.CodecName);
        EXPECT_EQ(AsciiOf(codec.DllName), encoder.DllName);
        EXPECT_EQ(AsciiOf(codec.FormatDescription), encoder.FormatDescription);
        EXPECT_EQ(AsciiOf(codec.FilenameExtension), encoder.FilenameExtension);
        EXPECT_EQ(AsciiOf(codec.MimeType), encoder.MimeType);
        EXPECT_EQ(codec.Flags, encoder.Flags);
        EXPECT_EQ(codec.Version, encoder.Version);
        EXPECT_EQ(codec.SigCount, encoder.SigCount);
        EXPECT_EQ(codec.SigSize, encoder.SigSize);
        EXPECT_EQ(BytesAt(codec.SigPattern, codec.SigCount * codec.SigSize), encoder.SigPattern);
        EXPECT_EQ(BytesAt(codec.SigMask, codec.SigCount * codec.SigSize), encoder.SigMask);
    }
}

TEST(FindEncoderClsid, FindsTheEncoderOfAnUpperCaseFormatTextOnly)
{
    const Text jpegEncoder = GuidToText(Fx::EncoderFor(L"image/jpeg"));
    const Text lowerCase = LowerCase(JpegFormat);
    // The lookup goes by the exact text of the format. The same GUID in lower case, a format
    // without an encoder, a MIME type and a null all give an empty text rather than an error.
    struct Case {
        const char* format;
        Text found;
    } cases[] = {{JpegFormat.c_str(), jpegEncoder},
                 {lowerCase.c_str(), ""},
                 {MemoryBmpFormat.c_str(), ""},
                 {"image/jpeg", ""},
                 {nullptr, ""}};
    for (const Case& c : cases) {
        // A null pointer cannot be traced as a string, hence the word in its place.
        SCOPED_TRACE(c.format ? c.format : "null");
        EXPECT_EQ(c.found, FindEncoderClsid(c.format));
    }
}

// ---- saving

TEST(ImageSave, JpegFileOfACreatedBitmapReadsBackAtItsSize)
{
    // Declared before the image, so destroyed after it: GDI+ can keep a file open for as long as
    // the image loaded from it lives, and the removal would then fail.
    const TemporaryPath file("created.jpg");
    Bitmap bitmap;
    Fill(bitmap, 37, 23, Red);
    ASSERT_TRUE(bitmap.SaveToFile(file.Path(), JpegFormat.c_str()));
    EXPECT_EQ(G::Ok, LastStatus);

    Image image;
    ASSERT_TRUE(image.FromFile(file.Path()));
    EXPECT_EQ(JpegFormat, image.GetRawFormat());
    EXPECT_EQ(37u, image.GetWidth());
    EXPECT_EQ(23u, image.GetHeight());
}

// Finding no encoder is reported by the result alone, false or an empty array. GDI+ is not at
// fault here, so the status of an earlier call must survive.
TEST(ImageSave, WithNoEncoderForTheFormatSavesNothingAndLeavesLastStatus)
{
    const Text lowerCase = LowerCase(PngFormat);
    // A bitmap made in memory has the raw format MemoryBMP, for which there is no encoder.
    const Optional<const char*> formats[] = {{}, lowerCase.c_str(), MemoryBmpFormat.c_str(), nullptr};
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    // The left-out format falls back to the bitmap's own, so that case only means something while
    // the raw format is MemoryBMP.
    ASSERT_EQ(MemoryBmpFormat, bitmap.GetRawFormat());
    for (const Optional<const char*>& format : formats) {
        // Given() separates an argument left out from a null that was passed; Or(nullptr) alone
        // would give null for both.
        SCOPED_TRACE(format.Given() ? (format.Or(nullptr) ? format.Or(nullptr) : "null") : "left out");
        const TemporaryPath file("nothing.bin");
        // With G::Ok here, a call that wrongly stored success would go unnoticed.
        LastStatus = Untouched;
        EXPECT_FALSE(bitmap.SaveToFile(file.Path(), format));
        EXPECT_EQ(Untouched, LastStatus);
        EXPECT_FALSE(file.Exists());
        EXPECT_TRUE(bitmap.SaveToBytes(format).empty());
        EXPECT_EQ(Untouched, LastStatus);
    }
}

TEST(ImageSave, IntoAMissingFolderFails)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const Text path = Text(folder) + "no-such-folder\\picture.jpg";
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    // Starting from Ok shows that the failure status comes from this save. Which status it is
    // stays open.
    LastStatus = G::Ok;
    EXPECT_FALSE(bitmap.SaveToFile(path.c_str(), JpegFormat.c_str()));
    EXPECT_NE(G::Ok, LastStatus);
}

TEST(ImageSave, PngBytesLoadAgainWithTheirSizeAndPixels)
{
    Image image;
    // The unequal sides and the single blue pixel at (2, 1) would expose swapped axes, which a
    // square or a plain picture would hide.
    ASSERT_TRUE(image.FromBytes(Fx::MakePng(5, 4, Red, 2, 1, Blue)));
    // The format left out is the image's own, PNG here.
    const Optional<const char*> formats[] = {{}, PngFormat.c_str()};
    for (const Optional<const char*>& format : formats) {
        SCOPED_TRACE(format.Given() ? "PNG given" : "left out");
        const ByteArray png = image.SaveToBytes(format);
        EXPECT_EQ(G::Ok, LastStatus);
        // Ensures that the comparison of the eight signature bytes stays inside the array.
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));

        Bitmap again;
        ASSERT_TRUE(again.FromBytes(png));
        EXPECT_EQ(PngFormat, again.GetRawFormat());
        EXPECT_EQ(5u, again.GetWidth());
        EXPECT_EQ(4u, again.GetHeight());
        // PNG is lossless, so the colours can be compared exactly; a JPEG would not allow this.
        EXPECT_EQ(Blue, again.GetPixel(2, 1));
        EXPECT_EQ(Red, again.GetPixel(4, 3));
    }
}

TEST(ImageSave, JpegQualityParameterChangesTheSize)
{
    Bitmap bitmap;
    FillWithPattern(bitmap, 64, 64);
    const EncoderParameters low = OneLong(QualityCategory, 5);
    const EncoderParameters high = OneLong(QualityCategory, 100);
    const ByteArray small = bitmap.SaveToBytes(JpegFormat.c_str(), &low);
    EXPECT_EQ(G::Ok, LastStatus);
    const ByteArray large = bitmap.SaveToBytes(JpegFormat.c_str(), &high);
    EXPECT_EQ(G::Ok, LastStatus);
    ASSERT_FALSE(small.empty());
    // The skip comes after both saves, so under Wine the test still shows that they succeed with a
    // quality given.
    if (TestSupport::RunningUnderWine()) GTEST_SKIP() << "Wine's JPEG encoder takes the quality but ignores it";
    EXPECT_LT(small.size(), large.size());
}

// Wine's encoders read no parameter but the multi-frame flag, whose save into bytes would leave
// the encoder waiting on a stream that is gone: what GDI+ is handed is what there is to see.
TEST(ImageSave, SaveToBytesHandsGdiplusTheParametersGivenOrNone)
{
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    const EncoderParameters quality = OneLong(QualityCategory, 42);
    const EncoderParameters noParameters;
    STAND_IN(save, GdipSaveImageToStream, HandOn);
    EXPECT_FALSE(bitmap.SaveToBytes(JpegFormat.c_str(), &quality).empty());
    EXPECT_FALSE(bitmap.SaveToBytes(JpegFormat.c_str(), &noParameters).empty());
    EXPECT_FALSE(bitmap.SaveToBytes(JpegFormat.c_str()).empty());
    ASSERT_EQ(3u, save.Calls().size());

    // Index 3 is the encoder parameters, the last argument of GdipSaveImageToStream after image,
    // stream and encoder id. The calls are in the order made above: quality, count 0, none.
    const std::optional<EncoderParameters>& given = std::get<3>(save.Calls()[0]);
    ASSERT_TRUE(given.has_value());
    ASSERT_EQ(1u, given->Count);
    EXPECT_EQ(QualityCategory, given->Parameter[0].Guid);
    EXPECT_EQ(LongValues({42}), given->Parameter[0].Value);
    // A count of 0 is still a block, of that count alone.
    ASSERT_TRUE(std::get<3>(save.Calls()[1]).has_value());
    EXPECT_EQ(0u, std::get<3>(save.Calls()[1])->Count);
    EXPECT_FALSE(std::get<3>(save.Calls()[2]).has_value());
}

TEST(ImageSave, ParametersThatGdiPlusWouldReadPastAreRefused)
{
    constexpr std::uint32_t Long = G::EncoderParameterValueTypeLong;
    // Three ways to promise more than is there: a count of 2 over one parameter, two Longs (8
    // bytes) over 4 bytes, and one Long over no bytes.
    const EncoderParameters tooFew = {2, {{QualityCategory, 1, Long, LongValues({50})}}};
    const EncoderParameters shortValue = {1, {{QualityCategory, 2, Long, LongValues({50})}}};
    const EncoderParameters noValue = {1, {{QualityCategory, 1, Long, {}}}};
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    for (const EncoderParameters* parameters : {&tooFew, &shortValue, &noValue}) {
        SCOPED_TRACE(parameters == &tooFew ? "count beyond the parameters" : "values beyond the bytes");
        EXPECT_TRUE(Detail::EncoderParameterBlock(*parameters).Refused());

        const TemporaryPath file("refused.jpg");
        // Reset before each of the three calls, so that every InvalidParameter is that call's own
        // and not left from the one before.
        LastStatus = G::Ok;
        EXPECT_FALSE(bitmap.SaveToFile(file.Path(), JpegFormat.c_str(), parameters));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        // The refusal has to come before the file is created, or an empty one would stay behind.
        EXPECT_FALSE(file.Exists());
        LastStatus = G::Ok;
        EXPECT_TRUE(bitmap.SaveToBytes(JpegFormat.c_str(), parameters).empty());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        LastStatus = G::Ok;
        EXPECT_FALSE(bitmap.SaveAdd(*parameters));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
}

TEST(ImageSave, TiffFramesAddedWithSaveAddImageLoadAsPages)
{
    const TemporaryPath file("pages.tif");
    {
        // Both bitmaps end with this block, which releases the file before it is opened again
        // below.
        Bitmap first;
        Bitmap second;
        Fill(first, 6, 5, Red);
        Fill(second, 6, 5, Blue);
        const EncoderParameters multiFrame = OneLong(SaveFlagCategory, G::EncoderValueMultiFrame);
        const EncoderParameters nextPage = OneLong(SaveFlagCategory, G::EncoderValueFrameDimensionPage);
        const EncoderParameters flush = OneLong(SaveFlagCategory, G::EncoderValueFlush);
        // The order is fixed: the multi-frame save writes the first page and keeps the encoder
        // open, SaveAddImage adds a page, and the flush closes the file. All three go through the
        // first bitmap, which owns the open encoder.
        ASSERT_TRUE(first.SaveToFile(file.Path(), TiffFormat.c_str(), &multiFrame));
        ASSERT_TRUE(first.SaveAddImage(second, nextPage));
        ASSERT_TRUE(first.SaveAdd(flush));
    }
    Bitmap pages;
    ASSERT_TRUE(pages.FromFile(file.Path()));
    ASSERT_EQ(2u, pages.GetFrameCount(PageDimension));
    // A freshly loaded image shows frame 0, so red is read before any frame is selected; frame 1
    // is the page that was added.
    EXPECT_EQ(Red, pages.GetPixel(3, 2));
    ASSERT_TRUE(pages.SelectActiveFrame(PageDimension, 1));
    EXPECT_EQ(Blue, pages.GetPixel(3, 2));
}

TEST(ImageSave, SaveAddWithoutAMultiFrameSaveFails)
{
    Bitmap bitmap;
    Bitmap other;
    Fill(bitmap, 4, 4, Red);
    Fill(other, 4, 4, Blue);
    LastStatus = G::Ok;
    // A flush has nothing to close here, since no save with the multi-frame flag came first.
    // Adding another image below fails for the same reason.
    EXPECT_FALSE(bitmap.SaveAdd(OneLong(SaveFlagCategory, G::EncoderValueFlush)));
    EXPECT_NE(G::Ok, LastStatus);
    LastStatus = G::Ok;
    EXPECT_FALSE(bitmap.SaveAddImage(other, OneLong(SaveFlagCategory, G::EncoderValueFrameDimensionPage)));
    EXPECT_NE(G::Ok, LastStatus);
}

// ---- the parameter block as it crosses to GDI+ and back

TEST(EncoderParameterBlock, OfNoParametersIsTheCountZeroAlone)
{
    const Detail::EncoderParameterBlock block(EncoderParameters{});
    ASSERT_FALSE(block.Refused());
    EXPECT_EQ(ByteArray(4, 0), block.Bytes());
    EXPECT_EQ(0u, block.Get()->Count);
}

// The count is the record's own, here one fewer than the parameters it holds.
TEST(EncoderParameterBlock, HoldsEachParameterAfterTheCountPointingAtTheCallersValues)
{
    const EncoderParameters parameters = {
        1, {{QualityCategory, 3, G::EncoderParameterValueTypeLong, LongValues({1, 2, 3})},
            {SaveFlagCategory, 0, G::EncoderParameterValueTypeUndefined, {}}}};
    const Detail::EncoderParameterBlock block(parameters);
    const ByteArray& bytes = block.Bytes();
    // Four bytes of count, then 28 for each parameter: 16 of GUID and 4 each for number, type and
    // pointer. Both parameters are present, 60 bytes in all, although the count says 1.
    ASSERT_EQ(4u + 2 * 28, bytes.size());
    EXPECT_EQ(1u, WordAt(bytes, 0));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const EncoderParameter& parameter = parameters.Parameter[i];
        const GUID category = TextToGuid(parameter.Guid);
        // For the second parameter the GUID starts at 32, the number at 48, the type at 52 and the
        // pointer at 56.
        EXPECT_EQ(0, std::memcmp(&category, bytes.data() + 4 + 28 * i, 16));
        EXPECT_EQ(parameter.NumberOfValues, WordAt(bytes, 20 + 28 * i));
        EXPECT_EQ(parameter.Type, WordAt(bytes, 24 + 28 * i));
        // Values are not copied into the block, only their address is, so the parameters must
        // outlive it. An empty value crosses as a null pointer.
        const auto values = parameter.Value.empty() ? 0 : reinterpret_cast<std::uintptr_t>(parameter.Value.data());
        EXPECT_EQ(values, WordAt(bytes, 28 + 28 * i));
    }
}

TEST(ReadEncoderParameterBlock, CopiesTheValuesAsTheirTypeAndCountMeasureThem)
{
    // Sized for the widest case, three values of 16 bytes. The leading numbers differ from one
    // another, so a copy from a wrong offset shows.
    const std::uint8_t values[48] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // The width of one value depends on the type: three of type 3 take 3 * 2 = 6 bytes, three of
    // type 5 take 3 * 8 = 24. Types 0 and 9 have no width, so no bytes are copied, yet their
    // number and type are still reported.
    struct Case {
        std::uint32_t type;
        std::size_t bytes; // for three values
    } cases[] = {{1, 3}, {2, 3}, {3, 6}, {4, 12}, {5, 24}, {6, 24}, {7, 3}, {8, 48}, {0, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        G::EncoderParameters gdi = {1, {{TextToGuid(QualityCategory), 3, c.type, const_cast<std::uint8_t*>(values)}}};
        const EncoderParameters read = Detail::ReadEncoderParameterBlock(&gdi, sizeof gdi);
        ASSERT_EQ(1u, read.Count);
        ASSERT_EQ(1u, read.Parameter.size());
        EXPECT_EQ(QualityCategory, read.Parameter[0].Guid);
        EXPECT_EQ(3u, read.Parameter[0].NumberOfValues);
        EXPECT_EQ(c.type, read.Parameter[0].Type);
        EXPECT_EQ(ByteArray(values, values + c.bytes), read.Parameter[0].Value);
    }
}

TEST(ReadEncoderParameterBlock, ReadsNoValuesFromNullAndNoParametersBeyondTheBlock)
{
    // The count claims five parameters but the structure has room for one, so the length passed in
    // is what limits the reading, and the resulting Count is 1 as well. The null value gives no
    // bytes despite its number of 1.
    G::EncoderParameters gdi = {5, {{TextToGuid(QualityCategory), 1, G::EncoderParameterValueTypeLong, nullptr}}};
    const EncoderParameters read = Detail::ReadEncoderParameterBlock(&gdi, sizeof gdi);
    EXPECT_EQ(1u, read.Count);
    ASSERT_EQ(1u, read.Parameter.size());
    EXPECT_TRUE(read.Parameter[0].Value.empty());
    // Three bytes cannot even hold the count, so nothing is read.
    EXPECT_EQ(0u, Detail::ReadEncoderParameterBlock(&gdi, 3).Parameter.size());
}

// ---- the parameters an encoder takes

TEST(GetEncoderParameterList, WithNoEncoderLeavesTheParametersAlone)
{
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    // Filled beforehand, so that a failed call which cleared or replaced the parameters would be
    // noticed.
    EncoderParameters parameters = OneLong(QualityCategory, 42);
    LastStatus = G::Ok;
    EXPECT_FALSE(bitmap.GetEncoderParameterList(MemoryBmpFormat.c_str(), parameters));
    EXPECT_NE(G::Ok, LastStatus);
    EXPECT_EQ(1u, parameters.Count);
    ASSERT_EQ(1u, parameters.Parameter.size());
    EXPECT_EQ(LongValues({42}), parameters.Parameter[0].Value);
}

TEST(GetEncoderParameterList, OfJpegOffersTheQualityWithWholeValues)
{
    SKIP_UNDER_WINE("GdipGetEncoderParameterList");
    Bitmap bitmap;
    Fill(bitmap, 4, 4, Red);
    EncoderParameters parameters;
    ASSERT_TRUE(bitmap.GetEncoderParameterList(JpegFormat.c_str(), parameters));
    EXPECT_EQ(G::Ok, LastStatus);
    ASSERT_EQ(parameters.Count, parameters.Parameter.size());
    bool qualitySeen = false;
    for (const EncoderParameter& parameter : parameters.Parameter) {
        SCOPED_TRACE(parameter.Guid);
        // Each value must be as long as its type and number demand, so that the list can be handed
        // back in a save without being refused as too short.
        EXPECT_EQ(EncoderValueLength(parameter.Type, parameter.NumberOfValues), parameter.Value.size());
        qualitySeen = qualitySeen || parameter.Guid == QualityCategory;
    }
    EXPECT_TRUE(qualitySeen);
}

} // namespace
