#pragma once
// The program's only window: two browser panes on the content site, the check box "Top"
// that keeps the window on top, and the strip "Colour" under the title bar.

#include "framework/BrowserPane.h"
#include "framework/Window.h"

extern Framework::Window StartWindow;

// The start window's caption: the product, its edition and its maker, then the hint pushed to
// the right end of the title bar by 109 spaces. 162 bytes in GBK.
#define SPACES_10 "          "
inline constexpr char StartWindowCaption[] =
    "Quovex网络电视 Q6   By:Orvik"
    SPACES_10 SPACES_10 SPACES_10 SPACES_10 SPACES_10
    SPACES_10 SPACES_10 SPACES_10 SPACES_10 SPACES_10 "         "
    "避免误操作，按钮请双击 →";
#undef SPACES_10

// The window and its units exist, still hidden: the skin takes the window over, so that it is
// never seen with its system frame.
void OnStartWindowCreated();
// The check box "Top" was clicked: toggles always-on-top and sets the mark to match.
void OnTopClicked();
// The list pane "Line" is about to open a new browser window: the player pane shows the
// link instead. Always answers false, which cancels the new window.
bool OnLineNewWindow();

// The addresses the panes start on.
std::string PlayerStartAddress();
std::string LineStartAddress();

// True for an address the player pane may be sent to: an http or https address, or "".
bool IsPlayableAddress(const std::string& address);
