#pragma once
// Pictures for the image tests, made in the test run: bitmaps drawn and encoded through the
// flat API alone (so that a fault in the classes under test cannot shape their own fixture),
// and an animated GIF written out byte by byte.

#include "drawing/GdiplusFlat.h"
#include "drawing/Types.h"

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

namespace ImageFixtures {

namespace Flat = Gdiplus::DllExports;

// GDI+'s encoder for a MIME type ("image/png"); all zeros when there is none.
inline CLSID EncoderFor(const wchar_t* mime)
{
    UINT count = 0;
    UINT size = 0;
    Flat::GdipGetImageEncodersSize(&count, &size);
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Flat::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return CLSID{};
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(codecs[i].MimeType, mime) == 0) return codecs[i].Clsid;
    return CLSID{};
}

// The image as GDI+ encodes it in the given format.
inline Drawing::ByteArray Encode(Gdiplus::GpImage* image, const wchar_t* mime)
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
    const CLSID encoder = EncoderFor(mime);
    Drawing::ByteArray bytes;
    if (Flat::GdipSaveImageToStream(image, stream, &encoder, nullptr) == Gdiplus::Ok) {
        HGLOBAL block = nullptr;
        GetHGlobalFromStream(stream, &block);
        STATSTG stat = {};
        stream->Stat(&stat, STATFLAG_NONAME);
        const auto* first = static_cast<const std::uint8_t*>(GlobalLock(block));
        bytes.assign(first, first + stat.cbSize.QuadPart);
        GlobalUnlock(block);
    }
    stream->Release();
    return bytes;
}

// A width x height PNG filled with `fill`, one pixel `mark` at (x, y).
inline Drawing::ByteArray MakePng(int width, int height, Gdiplus::ARGB fill, int x, int y, Gdiplus::ARGB mark)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    Flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            Flat::GdipBitmapSetPixel(bitmap, column, row, column == x && row == y ? mark : fill);
    Drawing::ByteArray png = Encode(bitmap, L"image/png");
    Flat::GdipDisposeImage(bitmap);
    return png;
}

// Delays of the animated GIF's two frames, in hundredths of a second.
constexpr std::uint32_t FirstDelay = 10;
constexpr std::uint32_t SecondDelay = 20;

// A 1x1 GIF of two frames over a black-and-white global palette: black for FirstDelay, then
// white for SecondDelay, looping.
inline Drawing::ByteArray AnimatedGif()
{
    const std::uint8_t black = 0x44; // LZW, 2-bit codes: clear, index 0, end
    const std::uint8_t white = 0x4C; // clear, index 1, end
    Drawing::ByteArray gif = {'G', 'I', 'F', '8', '9', 'a',
                              1, 0, 1, 0, 0x80, 0, 0, // 1x1, a global palette of two colours
                              0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                              0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                              3, 1, 0, 0, 0}; // loop for ever
    for (const auto& frame : {std::make_pair(FirstDelay, black), std::make_pair(SecondDelay, white)}) {
        const Drawing::ByteArray bytes = {0x21, 0xF9, 4, 0, static_cast<std::uint8_t>(frame.first), 0, 0, 0,
                                          0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                                          2, 2, frame.second, 0x01, 0};
        gif.insert(gif.end(), bytes.begin(), bytes.end());
    }
    gif.push_back(0x3B);
    return gif;
}

} // namespace ImageFixtures
