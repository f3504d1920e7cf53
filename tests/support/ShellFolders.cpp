/*
 * Replaces one registry value for as long as an object lives. The constructor opens the key and
 * saves the value's type and raw bytes, Set and Remove work through the same open key, and the
 * destructor restores what was saved. If the key could not be opened, key_ stays null: Set answers
 * false, and Remove and the destructor do nothing.
 */
#include "support/ShellFolders.h"

const char TestSupport::ShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string TestSupport::Stored(const std::string& text)
{
    // c_str() has a zero at index size(), so one more byte takes it along: "C:\A" becomes 5 bytes.
    return std::string(text.c_str(), text.size() + 1);
}

TestSupport::ShellFolderOverride::ShellFolderOverride(HKEY root, const std::string& subkey, const std::string& name)
    : root_(root), subkey_(subkey), name_(name)
{
    const std::string path = subkey.empty() ? ShellFoldersKey : ShellFoldersKey + ("\\" + subkey);
    DWORD disposition = 0;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_,
                        &disposition) != ERROR_SUCCESS) {
        key_ = nullptr;
        return;
    }
    // A subkey that already existed is not marked, so the destructor leaves it in place.
    madeSubkey_ = !subkey.empty() && disposition == REG_CREATED_NEW_KEY;
    DWORD size = 0;
    // Without a buffer the query answers only the type and size; the second one fetches the bytes.
    had_ = RegQueryValueExA(key_, name.c_str(), nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS;
    if (had_ && size > 0) {
        old_.resize(size);
        had_ = RegQueryValueExA(key_, name.c_str(), nullptr, &oldType_, reinterpret_cast<BYTE*>(&old_[0]), &size) ==
               ERROR_SUCCESS;
        old_.resize(size);
    }
}

TestSupport::ShellFolderOverride::~ShellFolderOverride()
{
    if (!key_) return;
    if (had_)
        RegSetValueExA(key_, name_.c_str(), 0, oldType_, reinterpret_cast<const BYTE*>(old_.data()),
                       static_cast<DWORD>(old_.size()));
    else
        RegDeleteValueA(key_, name_.c_str());
    RegCloseKey(key_);
    if (madeSubkey_) RegDeleteKeyA(root_, (ShellFoldersKey + ("\\" + subkey_)).c_str());
}

bool TestSupport::ShellFolderOverride::Set(DWORD type, const std::string& data)
{
    return key_ && RegSetValueExA(key_, name_.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                  static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

void TestSupport::ShellFolderOverride::Remove()
{
    if (key_) RegDeleteValueA(key_, name_.c_str());
}
