/*
 * Checks how folder names are resolved from environment variables, from the ComSpec path and from
 * the Shell Folders keys of the registry. A test puts a value in place through ScopedVariable or
 * ScopedShellFolderValue, asks GetSystemFolderPath for it, often in several letter cases, and the
 * destructors undo the change even when an assertion leaves the test early. The values go into the
 * real registry and the environment of this process, so tests using the same names must not
 * overlap. The machine-wide test also needs the right to write under HKEY_LOCAL_MACHINE.
 */
#include "skin/SystemFolders.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using namespace Skin;
using Drawing::Text;

namespace {

const Text ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

Text WithCase(Text text, int (*convert)(int))
{
    // The conversion functions accept only values of an unsigned char; a plain char above 0x7F
    // could arrive negative, which is undefined.
    for (char& c : text) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return text;
}

// The name as written, in capitals and in small letters.
std::vector<Text> LetterCases(const Text& name)
{
    return {name, WithCase(name, std::toupper), WithCase(name, std::tolower)};
}

// Sets (or, given null, removes) a variable of this process and puts the old one back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        // Without a buffer the call returns the size needed, terminating zero included. A variable
        // set to empty text therefore gives 1 and only an unset one gives 0, which keeps the two
        // apart.
        const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
        had_ = size > 0;
        if (had_) {
            std::vector<char> old(size);
            GetEnvironmentVariableA(name, old.data(), size);
            old_ = old.data();
        }
        SetEnvironmentVariableA(name, value);
    }
    // A copy would put the old value back a second time.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // A variable that was unset before is removed again, not left behind as empty text.
    ~ScopedVariable() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }

private:
    Text name_;
    Text old_;
    bool had_ = false;
};

// A value of our own under Shell Folders (or a subkey of it), removed again afterwards
// with the subkey when this made it.
class ScopedShellFolderValue {
public:
    ScopedShellFolderValue(HKEY root, const Text& subkey, const Text& name, DWORD type,
                           const std::string& data)
        : root_(root), subkey_(subkey), name_(name)
    {
        const Text path = subkey.empty() ? ShellFolders : ShellFolders + "\\" + subkey;
        DWORD disposition = 0;
        if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                            &disposition) != ERROR_SUCCESS) {
            // With a null handle the destructor has nothing to undo, and Written stays false for
            // the test to assert on.
            key_ = nullptr;
            return;
        }
        // A subkey that was there before must survive the test, so only one created by this call
        // is marked for deletion.
        madeSubkey_ = !subkey.empty() && disposition == REG_CREATED_NEW_KEY;
        // The data goes in with exactly the size given, so a test can store a string without its
        // terminating zero or the bytes of another type.
        written_ = RegSetValueExA(key_, name.c_str(), 0, type,
                                  reinterpret_cast<const BYTE*>(data.data()),
                                  static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    }
    ScopedShellFolderValue(const ScopedShellFolderValue&) = delete;
    ScopedShellFolderValue& operator=(const ScopedShellFolderValue&) = delete;
    ~ScopedShellFolderValue()
    {
        if (!key_) return;
        // The value is deleted, not put back to an earlier one, so a test has to use names that
        // are not taken. The handle is closed before the subkey goes, because a key lives on until
        // its last handle is closed.
        RegDeleteValueA(key_, name_.c_str());
        RegCloseKey(key_);
        if (madeSubkey_) RegDeleteKeyA(root_, (ShellFolders + "\\" + subkey_).c_str());
    }
    bool Written() const { return written_; }

private:
    HKEY root_;
    Text subkey_;
    Text name_;
    HKEY key_ = nullptr;
    bool madeSubkey_ = false;
    bool written_ = false;
};

// With its terminating zero, as RegSetValueEx expects strings.
std::string Stored(const char* text)
{
    // The length plus one takes the terminating zero into the string as an ordinary character, so
    // that size() counts it.
    return std::string(text, std::char_traits<char>::length(text) + 1);
}

TEST(SystemFolders, EnvironmentFoldersReadTheirVariableInAnyLetterCase)
{
    const char* names[] = {"Temp", "WinDir", "USERPROFILE", "ALLUSERSPROFILE",
                           "ProgramFiles", "CommonProgramFiles", "SystemDrive"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Text value = Text("X:\\Viewer\\") + name;
        // Lives for one round of the loop, so each variable is restored before the next is
        // changed.
        ScopedVariable variable(name, value.c_str());
        for (const Text& asked : LetterCases(name))
            EXPECT_EQ(value, GetSystemFolderPath(asked)) << asked;
    }
}

TEST(SystemFolders, UnsetVariableGivesEmptyText)
{
    ScopedVariable variable("Temp", nullptr);
    EXPECT_EQ("", GetSystemFolderPath("TEMP"));
}

TEST(SystemFolders, System32IsTheCommandInterpretersFolder)
{
    // The result is what stands before the last separator, so a bare file name or one with only a
    // leading backslash gives nothing. In the last row a search by bytes would stop at the 0x5C
    // and leave a stray 0x95 behind. Its literal is split because the c of cmd is a hex digit and
    // would be read into the escape.
    struct Case {
        const char* interpreter;  // null: unset
        Text expected;
    } cases[] = {
        {"C:\\Windows\\system32\\cmd.exe", "C:\\Windows\\system32"},
        {"cmd.exe", ""},
        {"\\cmd.exe", ""},
        {nullptr, ""},
        // A GBK character whose second byte is 0x5C is no folder separator.
        {"D:\\Tools\\\x95\x5C" "cmd.exe", "D:\\Tools"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interpreter ? c.interpreter : "(unset)");
        ScopedVariable interpreter("ComSpec", c.interpreter);
        EXPECT_EQ(c.expected, GetSystemFolderPath("System32"));
        EXPECT_EQ(c.expected, GetSystemFolderPath("sYSTEM32"));
    }
}

TEST(SystemFolders, ShellFolderStringsReadInAnyLetterCase)
{
    // Has to be set before the lookups, since the second row expects it expanded to E:\Root.
    ScopedVariable root("VIEWER_TEST_ROOT", "E:\\Root");
    struct Case {
        const char* name;
        DWORD type;
        // A std::string keeps the stored size explicit: the unterminated row holds no zero, so its
        // end can only come from the size of the value.
        std::string data;
        Text expected;
    } cases[] = {
        {"ViewerTestPlain", REG_SZ, Stored("C:\\Viewer\\Plain"), "C:\\Viewer\\Plain"},
        {"ViewerTestExpand", REG_EXPAND_SZ, Stored("%VIEWER_TEST_ROOT%\\Expanded"),
         "E:\\Root\\Expanded"},
        {"ViewerTestUnterminated", REG_SZ, "C:\\NoZero", "C:\\NoZero"},
        {"ViewerTestEmpty", REG_SZ, Stored(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedShellFolderValue value(HKEY_CURRENT_USER, "", c.name, c.type, c.data);
        ASSERT_TRUE(value.Written());
        for (const Text& asked : LetterCases(c.name))
            EXPECT_EQ(c.expected, GetSystemFolderPath(asked)) << asked;
    }
}

TEST(SystemFolders, NamesBeginningWithCommonReadTheMachineWideKey)
{
    const struct {
        HKEY root;
        const char* name;
        const char* path;
    } values[] = {
        {HKEY_LOCAL_MACHINE, "CommonViewerTest", "M:\\Common"},
        {HKEY_CURRENT_USER, "CommonViewerTest", "U:\\Common"},
        {HKEY_LOCAL_MACHINE, "ViewerTestUser", "M:\\User"},
        {HKEY_CURRENT_USER, "ViewerTestUser", "U:\\User"},
    };
    // Pointers, because the class can be neither copied nor moved. All four values stay in place
    // together, so a lookup under the wrong root would find the other root's path instead of
    // nothing.
    std::vector<std::unique_ptr<ScopedShellFolderValue>> written;
    for (const auto& v : values) {
        written.push_back(
            std::make_unique<ScopedShellFolderValue>(v.root, "", v.name, REG_SZ, Stored(v.path)));
        ASSERT_TRUE(written.back()->Written()) << v.name;
    }
    EXPECT_EQ("M:\\Common", GetSystemFolderPath("CommonViewerTest"));
    EXPECT_EQ("M:\\Common", GetSystemFolderPath("cOMMONViewerTest"));
    // The machine-wide value of the same name is there too, but without the Common prefix the
    // user's one is read.
    EXPECT_EQ("U:\\User", GetSystemFolderPath("ViewerTestUser"));
}

TEST(SystemFolders, NameWithBackslashReadsASubkey)
{
    ScopedShellFolderValue value(HKEY_CURRENT_USER, "ViewerTestSub", "Inner", REG_SZ,
                                 Stored("S:\\Sub"));
    ASSERT_TRUE(value.Written());
    // The part before the backslash names the subkey and the part after it the value.
    EXPECT_EQ("S:\\Sub", GetSystemFolderPath("ViewerTestSub\\Inner"));
}

TEST(SystemFolders, NamesFoundNowhereGiveEmptyText)
{
    const DWORD number = 42;
    ScopedShellFolderValue dword(HKEY_CURRENT_USER, "", "ViewerTestNumber", REG_DWORD,
                                 std::string(reinterpret_cast<const char*>(&number), 4));
    // The bytes are a well-formed path, so the empty result shows that the type of the value
    // decides, not its content.
    ScopedShellFolderValue binary(HKEY_CURRENT_USER, "", "ViewerTestBinary", REG_BINARY,
                                  Stored("C:\\Binary"));
    ASSERT_TRUE(dword.Written());
    ASSERT_TRUE(binary.Written());
    // Two values exist with types other than strings; the rest are missing from the user's key,
    // from the machine's key, and along with their subkey.
    for (const char* name : {"ViewerTestNumber", "ViewerTestBinary", "ViewerTestNowhere",
                             "CommonViewerTestNowhere", "ViewerTestNoSubkey\\Inner"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("", GetSystemFolderPath(name));
    }
}

} // namespace
