#pragma once
// A value of the test's own under Explorer's Shell Folders key, where the system folders are
// looked up, with the value that stood there before put back when the test ends.

#include <windows.h>

#include <string>

namespace TestSupport {

// Under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE.
extern const char ShellFoldersKey[];

// With its terminating zero, as RegSetValueEx expects strings.
std::string Stored(const std::string& text);

class ShellFolderOverride {
public:
    // Keeps the value `name` of Shell Folders, or of its `subkey` (made when missing), as it is
    // now, to be put back at the end.
    ShellFolderOverride(HKEY root, const std::string& subkey, const std::string& name);
    // The old value back, or no value when there was none; the subkey removed when this made it.
    ~ShellFolderOverride();
    ShellFolderOverride(const ShellFolderOverride&) = delete;
    ShellFolderOverride& operator=(const ShellFolderOverride&) = delete;

    // Any number of times; true when the value was written.
    bool Set(DWORD type, const std::string& data);
    void Remove();

private:
    HKEY root_;
    std::string subkey_;
    std::string name_;
    HKEY key_ = nullptr;
    bool madeSubkey_ = false;
    bool had_ = false;
    DWORD oldType_ = 0;
    std::string old_;
};

} // namespace TestSupport
