#include "skin/platform/Settings.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Skin {

namespace {

// GBK writes the full-width forms as 0xA3 followed by the ASCII code + 0x80.
Text WithAsciiDigitsAndSigns(const Text& text)
{
    Text ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == 0xA3 && i + 1 < text.size()) {
            const char c = static_cast<char>(static_cast<unsigned char>(text[i + 1]) - 0x80);
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
                ascii += c;
                ++i;
                continue;
            }
        }
        ascii += static_cast<char>(lead);
        // The trail byte of any other double-byte character is never read as ASCII.
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < text.size()) ascii += text[++i];
    }
    return ascii;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of the text (blanks skipped) that reads as a number; integer = no
// fraction or exponent.
Text NumberPrefix(const Text& text, bool integer)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (!integer) {
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
        }
        if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            if (j < text.size() && IsDigit(text[j])) {
                while (j < text.size() && IsDigit(text[j])) ++j;
                i = j;
            }
        }
    }
    return digits ? text.substr(start, i - start) : Text();
}

std::int32_t Truncate(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

bool PathExists(const Text& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Text ReadSettingsText(const Text& path, const char* section, const char* key)
{
    std::vector<char> buffer(10240, '\0');
    const DWORD n = GetPrivateProfileStringA(section, key, "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), path.c_str());
    return Text(buffer.data(), n);
}

std::int32_t ParseSettingsReal(const Text& text)
{
    const Text number = NumberPrefix(WithAsciiDigitsAndSigns(text), false);
    return number.empty() ? 0 : Truncate(std::strtod(number.c_str(), nullptr));
}

std::int32_t ParseSettingsInteger(const Text& text)
{
    const Text number = NumberPrefix(WithAsciiDigitsAndSigns(text), true);
    return number.empty() ? 0 : Truncate(std::strtod(number.c_str(), nullptr));
}

} // namespace Skin
