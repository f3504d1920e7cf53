#include "skin/platform/SystemFolders.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace Skin {

using Drawing::Text;

namespace {

// Folders that are environment variables, looked up under the name as written here.
constexpr const char* EnvironmentFolders[] = {
    "Temp", "WinDir", "USERPROFILE", "ALLUSERSPROFILE",
    "ProgramFiles", "CommonProgramFiles", "SystemDrive",
};

constexpr char System32Folder[] = "System32";

// The old shell's per-folder values; the trailing backslash joins the folder name on.
constexpr char ShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";

// Names beginning so are the machine-wide folders.
constexpr char CommonPrefix[] = "common";

// Our texts are GBK: every byte from 0x80 on opens a two-byte character whose second byte
// may be a capital letter or 0x5C, the backslash, and must be read as part of it.
bool OpensDoubleByte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

Text LowerAscii(Text text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (OpensDoubleByte(text[i]))
            ++i;
        else if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] - 'A' + 'a');
    }
    return text;
}

bool SameNameIgnoringCase(const Text& a, const char* b)
{
    return LowerAscii(a) == LowerAscii(b);
}

// The byte index of the last backslash that is a character of its own; npos when none.
std::size_t FindLastBackslash(const Text& text)
{
    std::size_t last = Text::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (OpensDoubleByte(text[i]))
            ++i;
        else if (text[i] == '\\')
            last = i;
    }
    return last;
}

Text ReadEnvironment(const char* name)
{
    DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    while (size > 0) {
        std::vector<char> buffer(size);
        const DWORD written = GetEnvironmentVariableA(name, buffer.data(), size);
        if (written < size) return Text(buffer.data(), written);
        size = written;  // the variable grew between the two calls
    }
    return {};
}

Text FolderOfCommandInterpreter()
{
    const Text interpreter = ReadEnvironment("ComSpec");
    const std::size_t slash = FindLastBackslash(interpreter);
    if (slash == Text::npos || slash == 0) return {};
    return interpreter.substr(0, slash);
}

class OpenKey {
public:
    OpenKey(HKEY root, const Text& path)
    {
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey()
    {
        if (key_) RegCloseKey(key_);
    }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The value's bytes and type; false when it cannot be read.
bool QueryValue(HKEY key, const Text& name, DWORD& type, std::vector<char>& data)
{
    DWORD size = 0;
    LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        data.assign(size, 0);
        result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_SUCCESS) {
            data.resize(size);
            return true;
        }
    }
    return false;
}

Text ExpandEnvironment(const Text& text)
{
    DWORD size = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    while (size > 0) {
        // One byte more than asked for, always zero, so the result is terminated whatever
        // the count the ANSI function reports.
        std::vector<char> buffer(size + 1, 0);
        const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), buffer.data(), size);
        if (needed == 0) return {};
        if (needed <= size) return Text(buffer.data());
        size = needed;
    }
    return {};
}

Text ReadShellFolder(const Text& name)
{
    const HKEY root = SameNameIgnoringCase(name.substr(0, sizeof CommonPrefix - 1), CommonPrefix)
                          ? HKEY_LOCAL_MACHINE
                          : HKEY_CURRENT_USER;
    // A backslash in the name moves into a subkey: the value is named by what follows the
    // last one.
    const Text path = ShellFoldersKey + name;
    const std::size_t split = FindLastBackslash(path);
    const OpenKey key(root, path.substr(0, split));
    if (!key.Get()) return {};

    DWORD type = REG_NONE;
    std::vector<char> data;
    if (!QueryValue(key.Get(), path.substr(split + 1), type, data)) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    // Stored strings need not end in a zero byte, nor stop at the first one.
    const Text value(data.begin(), std::find(data.begin(), data.end(), '\0'));
    return type == REG_EXPAND_SZ ? ExpandEnvironment(value) : value;
}

} // namespace

Text GetSystemFolderPath(const Text& name)
{
    for (const char* folder : EnvironmentFolders)
        if (SameNameIgnoringCase(name, folder)) return ReadEnvironment(folder);
    if (SameNameIgnoringCase(name, System32Folder)) return FolderOfCommandInterpreter();
    return ReadShellFolder(name);
}

} // namespace Skin
