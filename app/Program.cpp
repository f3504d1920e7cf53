#include "app/Program.h"

#include "app/StartWindow.h"
#include "framework/Framework.h"
#include "skin/Engine.h"
#include "skin/dispatch/WindowHost.h"

int RunProgram()
{
    Skin::CreateGlobals();
    Framework::SetExitRoutine(OnProgramExit);
    Skin::RegisterMyWindowClass();
    Skin::StartSkinEngine();
    StartWindow.Load();
    Framework::RunMessageLoop();
    return 0;
}

void OnProgramExit()
{
    Skin::DestroyGlobals();
}
