#include "app/StartWindow.h"

#include "app/ContentSite.h"
#include "skin/Engine.h"
#include "skin/window/WindowSkin.h"

#include <cstring>

namespace {

const COLORREF StripColour = 0x00DBA673;

const Framework::FontDescription TopFont = {
    "黑体", -12, 0, FW_NORMAL, false, false, false,
    GB2312_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
    FF_MODERN | FIXED_PITCH,  // 0x31
};

const Framework::WindowDescription Description = {
    StartWindowCaption, 50, 50, 845, 617, true, 1, OnStartWindowCreated,
    {
        {"Top", Framework::UnitKind::CheckBox, 792, 32, 48, 16, true,
         "置顶", 0x00FFFFFF, StripColour, &TopFont, nullptr, OnTopClicked, nullptr},
        {"Colour", Framework::UnitKind::LabelStrip, 0, 32, 845, 8, false,
         "", 0, StripColour},
        {"Player", Framework::UnitKind::BrowserPane, -5, 104, 869, 496, true,
         "", 0, 0, nullptr, PlayerStartAddress},
        {"Line", Framework::UnitKind::BrowserPane, -2, 32, 871, 120, true,
         "", 0, 0, nullptr, LineStartAddress, nullptr, OnLineNewWindow},
    },
};

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return text.size() >= n && _strnicmp(text.c_str(), prefix, n) == 0;
}

} // namespace

Framework::Window StartWindow(Description);

std::string PlayerStartAddress()
{
    return "http://" + ContentSiteHost() + "/";
}

std::string LineStartAddress()
{
    return "http://" + ContentSiteHost() + "/line/line.htm";
}

bool IsPlayableAddress(const std::string& address)
{
    return address.empty() || StartsWithNoCase(address, "http://") ||
           StartsWithNoCase(address, "https://");
}

void OnStartWindowCreated()
{
    // Not resizable, buttons animated, no maximise button, a minimise button, and the
    // window's own small icon (the single byte 0) in the title bar. What the attach answers
    // is not looked at: a window it could not take over keeps its own frame.
    Skin::MainWindowSkin->Attach(StartWindow.Handle(), Drawing::ByteArray{0}, false, true, false, true);
}

void OnTopClicked()
{
    const bool a = !StartWindow.AlwaysOnTop();
    StartWindow.CheckBoxUnit("Top").SetChecked(a);
    const bool b = !StartWindow.AlwaysOnTop();
    StartWindow.SetAlwaysOnTop(b);
}

bool OnLineNewWindow()
{
    // The status text is whatever the list page last reported, and the page controls it:
    // only web addresses reach the player, never script or local-file ones.
    const std::string address = StartWindow.BrowserUnit("Line").StatusText();
    if (IsPlayableAddress(address)) StartWindow.BrowserUnit("Player").SetUrl(address);
    return false;
}
