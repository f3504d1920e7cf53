#pragma once
// A unit that hosts the system web-browser control in place, through our own small OLE
// container, and listens to the control's DWebBrowserEvents2 notifications.

#include "framework/Window.h"

#include <exdisp.h>
#include <ole2.h>
#include <wrl/client.h>

namespace Framework {

class BrowserSite;

class BrowserPane final : public Unit {
public:
    // The text of the control's most recent status-text notification; "" before the first.
    const Text& StatusText() const { return statusText_; }
    // The address last written to the pane.
    const Text& Url() const { return url_; }
    // Stores the address and navigates the control to it, also when it is "".
    void SetUrl(const Text& address);

    // The control itself, or null when it could not be made.
    IWebBrowser2* Browser() const { return browser_.Get(); }
    // The pane's DWebBrowserEvents2 sink, as the control calls it.
    IDispatch* EventSink() const;

private:
    friend class Window;
    friend class BrowserSite;
    // Both out of line, where the site's type is complete for its holder.
    BrowserPane(Window& owner, const UnitDescription& description);
    ~BrowserPane() override;
    bool Create(HWND parent, int id) override;

    void Embed();
    void Unembed();
    void Resize();
    void OnStatusText(const Text& text) { statusText_ = text; }
    // Answers true when the new window may open.
    bool OnNewWindow();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static bool FilterMessage(void* self, MSG& msg);

    // Let go in Unembed, in the order the control needs: events, browser, object, site.
    Microsoft::WRL::ComPtr<BrowserSite> site_;
    Microsoft::WRL::ComPtr<IOleObject> object_;
    Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
    Microsoft::WRL::ComPtr<IConnectionPoint> events_;
    DWORD cookie_ = 0;
    Text statusText_;
    Text url_;
};

} // namespace Framework
