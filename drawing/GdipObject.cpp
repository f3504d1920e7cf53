#include "drawing/GdipObject.h"

#include <windows.h>
#include <objbase.h>

#include <cstring>

namespace Drawing {

std::atomic<std::int32_t> LastStatus{0};

WideText ToWideText(const char* text)
{
    if (!text) return WideText();
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return WideText();
    WideText wide(static_cast<std::size_t>(units));
    // Converting the bytes without their terminator leaves the buffer's last unit zero.
    const int bytes = static_cast<int>(std::strlen(text));
    if (bytes > 0) MultiByteToWideChar(CP_ACP, 0, text, bytes, wide.Data(), units);
    return wide;
}

Text FromWideText(const wchar_t* text)
{
    if (!text) return Text();
    // The OEM code page, not the ANSI one: under 936 the two agree, and only encoder
    // descriptions and font family names ever carry anything beyond ASCII.
    const int bytes = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return Text();
    std::vector<char> buffer(static_cast<std::size_t>(bytes));
    const int written = WideCharToMultiByte(CP_OEMCP, 0, text, -1, buffer.data(), bytes, nullptr, nullptr);
    if (written <= 0) return Text();
    return Text(buffer.data());
}

Text GuidToText(const GUID& guid)
{
    wchar_t buffer[39] = {};
    StringFromGUID2(guid, buffer, 39);
    return FromWideText(buffer);
}

GUID TextToGuid(const char* text)
{
    GUID guid = {};
    // CLSIDFromString leaves what it parsed before a bad character (all of a valid GUID
    // followed by junk, too): a text it refuses names no GUID.
    if (FAILED(CLSIDFromString(ToWideText(text).Data(), &guid))) return GUID{};
    return guid;
}

} // namespace Drawing
