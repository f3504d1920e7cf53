#include "skin/platform/SystemFolders.h"

#include "support/ShellFolders.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using namespace Skin;
using Drawing::Text;
using TestSupport::ShellFolderOverride;
using TestSupport::Stored;

namespace {

Text WithCase(Text text, int (*convert)(int))
{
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
        const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
        had_ = size > 0;
        if (had_) {
            std::vector<char> old(size);
            GetEnvironmentVariableA(name, old.data(), size);
            old_ = old.data();
        }
        SetEnvironmentVariableA(name, value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }

private:
    Text name_;
    Text old_;
    bool had_ = false;
};

TEST(SystemFolders, EnvironmentFoldersReadTheirVariableInAnyLetterCase)
{
    const char* names[] = {"Temp", "WinDir", "USERPROFILE", "ALLUSERSPROFILE",
                           "ProgramFiles", "CommonProgramFiles", "SystemDrive"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Text value = Text("X:\\Viewer\\") + name;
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
    ScopedVariable root("VIEWER_TEST_ROOT", "E:\\Root");
    struct Case {
        const char* name;
        DWORD type;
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
        ShellFolderOverride value(HKEY_CURRENT_USER, "", c.name);
        ASSERT_TRUE(value.Set(c.type, c.data));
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
    std::vector<std::unique_ptr<ShellFolderOverride>> written;
    for (const auto& v : values) {
        written.push_back(std::make_unique<ShellFolderOverride>(v.root, "", v.name));
        ASSERT_TRUE(written.back()->Set(REG_SZ, Stored(v.path))) << v.name;
    }
    EXPECT_EQ("M:\\Common", GetSystemFolderPath("CommonViewerTest"));
    EXPECT_EQ("M:\\Common", GetSystemFolderPath("cOMMONViewerTest"));
    EXPECT_EQ("U:\\User", GetSystemFolderPath("ViewerTestUser"));
}

TEST(SystemFolders, NameWithBackslashReadsASubkey)
{
    ShellFolderOverride value(HKEY_CURRENT_USER, "ViewerTestSub", "Inner");
    ASSERT_TRUE(value.Set(REG_SZ, Stored("S:\\Sub")));
    EXPECT_EQ("S:\\Sub", GetSystemFolderPath("ViewerTestSub\\Inner"));
}

TEST(SystemFolders, NamesFoundNowhereGiveEmptyText)
{
    const DWORD number = 42;
    ShellFolderOverride dword(HKEY_CURRENT_USER, "", "ViewerTestNumber");
    ShellFolderOverride binary(HKEY_CURRENT_USER, "", "ViewerTestBinary");
    ASSERT_TRUE(dword.Set(REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)));
    ASSERT_TRUE(binary.Set(REG_BINARY, Stored("C:\\Binary")));
    for (const char* name : {"ViewerTestNumber", "ViewerTestBinary", "ViewerTestNowhere",
                             "CommonViewerTestNowhere", "ViewerTestNoSubkey\\Inner"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("", GetSystemFolderPath(name));
    }
}

} // namespace
