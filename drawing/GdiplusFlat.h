#pragma once
// The GDI+ flat API alone: the enumerations, plain types and gdiplus.dll exports that the
// SDK's <gdiplus.h> declares, without its C++ classes, whose names are also ours. Everything
// lands in namespace Gdiplus, the flat functions in Gdiplus::DllExports, as in the SDK.

#include <stddef.h>
#include <math.h>
#include <windef.h>
#include <wingdi.h>
#include <basetyps.h>
#include <objidl.h>

#ifndef _COM_interface
#define _COM_interface struct
#endif
typedef _COM_interface IDirectDrawSurface7 IDirectDrawSurface7;

namespace Gdiplus {
typedef float REAL;
typedef SHORT INT16;
typedef WORD UINT16;
#include <gdiplus/gdiplusenums.h>
#include <gdiplus/gdiplustypes.h>
#include <gdiplus/gdiplusgpstubs.h>
#include <gdiplus/gdiplusimaging.h>
#include <gdiplus/gdiplusinit.h>
#include <gdiplus/gdiplusmem.h>
#include <gdiplus/gdiplusmetaheader.h>
#include <gdiplus/gdipluspixelformats.h>
#include <gdiplus/gdipluscolor.h>
#include <gdiplus/gdipluscolormatrix.h>
#include <gdiplus/gdiplusflat.h>
#include <gdiplus/gdipluseffects.h>
#include <gdiplus/gdiplusimagecodec.h>
} // namespace Gdiplus
