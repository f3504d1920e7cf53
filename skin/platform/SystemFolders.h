#pragma once
// The system folders the engine keeps its files under, named as the old shell knew them.

#include "drawing/Types.h"

namespace Skin {

// The path of the system folder `name`, in any letter case:
//   "Temp", "WinDir", "USERPROFILE", "ALLUSERSPROFILE", "ProgramFiles",
//   "CommonProgramFiles", "SystemDrive": the environment variable of that name;
//   "System32": the folder of the command interpreter named by ComSpec;
//   any other name: its value under Explorer's "Shell Folders" key, of the local machine for
//   names beginning with "common", of the current user otherwise ("AppData" among them).
//   A name holding a backslash reaches into a subkey of that key. REG_EXPAND_SZ values come
//   back with their environment references expanded.
// Exactly "" when nothing is found (an unknown name, an unset variable, a missing or
// unreadable value, a value of another type): never a lone backslash, so a caller that
// joins "\" and a file name to the result must check for "" itself.
Drawing::Text GetSystemFolderPath(const Drawing::Text& name);

} // namespace Skin
