#pragma once
// A browser control's DWebBrowserEvents2 notifications raised on a pane's event sink, as the
// control raises them: the tests cannot make Wine's control raise a new-window request.
// Header-only.

#include <exdispid.h>
#include <oaidl.h>

namespace TestSupport {

// StatusTextChange with the given argument (a text, or any other variant).
inline void RaiseStatusText(IDispatch* sink, VARIANT& text)
{
    DISPPARAMS one = {&text, nullptr, 1, 0};
    sink->Invoke(DISPID_STATUSTEXTCHANGE, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr);
}

inline void RaiseStatusText(IDispatch* sink, const wchar_t* text)
{
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(text);
    RaiseStatusText(sink, argument);
    SysFreeString(argument.bstrVal);
}

// NewWindow2; answers the Cancel that the sink left.
inline bool RaiseNewWindow(IDispatch* sink)
{
    IDispatch* opened = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT arguments[2];
    arguments[0].vt = VT_BOOL | VT_BYREF;  // last argument first
    arguments[0].pboolVal = &cancel;
    arguments[1].vt = VT_DISPATCH | VT_BYREF;
    arguments[1].ppdispVal = &opened;
    DISPPARAMS two = {arguments, nullptr, 2, 0};
    sink->Invoke(DISPID_NEWWINDOW2, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr);
    return cancel == VARIANT_TRUE;
}

} // namespace TestSupport
