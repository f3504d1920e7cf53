#include "app/Program.h"

#include "app/StartWindow.h"
#include "framework/Framework.h"

int RunProgram()
{
    Framework::SetExitRoutine(OnProgramExit);
    StartWindow.Load();
    Framework::RunMessageLoop();
    return 0;
}

void OnProgramExit()
{
}
