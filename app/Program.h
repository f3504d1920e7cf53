#pragma once

// The program's run: brings the skin engine up, loads the start window and runs the message
// loop until the last window is gone. Always answers 0.
int RunProgram();

// Called once when the run ends normally: releases the engine's global state.
void OnProgramExit();
