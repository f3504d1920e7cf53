// Shows the engine's message box for a person to see: first zooming in the middle of the
// screen, then, once that one is closed, sliding in above the taskbar. Ends when both are.
#include "skin/Engine.h"
#include "skin/dispatch/WindowHost.h"
#include "skin/messagebox/MessageBox.h"

#include <windows.h>

namespace {

void RunWhileOpen(const Skin::SkinMessageBox& box)
{
    MSG msg;
    while (box.Window) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Skin::CreateGlobals();
    Skin::RegisterMyWindowClass();
    Skin::StartSkinEngine();
    Skin::SkinMessageBox& box = *Skin::EngineMessageBox;
    box.Show("这是界面引擎的消息框。点“确定”或右上角的关闭按钮关闭它。", "消息框", Skin::MessageIconInformation);
    RunWhileOpen(box);
    box.Show("这一个从任务栏上方滑入。", "滑入的消息框", Skin::MessageIconExclamation, 1);
    RunWhileOpen(box);
    Skin::DestroyGlobals();
    return 0;
}
