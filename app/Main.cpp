/*
 * Hands RunProgram to the framework, whose answer becomes the process's exit code.
 */
#include "app/Program.h"
#include "framework/Framework.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return Framework::Run(RunProgram);
}
