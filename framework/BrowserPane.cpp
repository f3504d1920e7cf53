#include "framework/BrowserPane.h"

#include "framework/Framework.h"

#include <exdispid.h>
#include <oleauto.h>

#include <string>

namespace Framework {

namespace {

const char PaneClass[] = "FrameworkBrowserPane";

// Converts in two passes, first measuring, then filling. The length comes from the BSTR's own
// prefix, so embedded zeros survive and no terminator is counted: two Chinese characters are 2
// units and, under GBK, 4 bytes. A null or empty BSTR gives "", and the argument stays the
// caller's.
Text FromBstr(BSTR text)
{
    if (!text) return Text();
    const int length = static_cast<int>(SysStringLen(text));
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    Text result(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text, length, &result[0], bytes, nullptr, nullptr);
    return result;
}

// The caller owns the result and frees it with SysFreeString. An empty text gives an allocated
// BSTR of length 0; null comes back when the allocation fails.
BSTR ToBstr(const Text& text)
{
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, units > 0 ? units : 0);
    if (result && units > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, units);
    return result;
}

} // namespace

// The container side of one embedded control: client site, in-place site and frame, and the
// event sink. Reference-counted, since the control may hold it longer than the pane lives;
// Detach cuts it loose from the pane.
class BrowserSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleInPlaceFrame,
                          public IDispatch {
public:
    explicit BrowserSite(BrowserPane* pane) : pane_(pane) {}
    void Detach() { pane_ = nullptr; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        // The casts matter: each interface is a separate base with its own address, so handing out
        // a plain "this" would give the caller the wrong method table. IUnknown is answered
        // through IOleClientSite each time, which keeps the object's COM identity stable.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
            *object = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
            *object = static_cast<IOleInPlaceFrame*>(this);
        else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2)
            *object = static_cast<IDispatch*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries its own reference, which the receiver releases.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first because the object may be gone after the delete.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
    {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, shared by the in-place site and the frame
    STDMETHODIMP GetWindow(HWND* window) override
    {
        if (!window) return E_POINTER;
        *window = pane_ ? pane_->Handle() : nullptr;
        return *window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return pane_ ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override
    {
        // The site plays the frame too, so the control receives a second interface of this same
        // object and must release it separately.
        if (frame) {
            *frame = this;
            AddRef();
        }
        // A null document window tells the control that frame and document window are the same.
        if (document) *document = nullptr;
        RECT area = {};
        // The control gets the pane's whole client area as both position and clip. After Detach
        // the rectangle stays empty.
        if (pane_) GetClientRect(pane_->Handle(), &area);
        if (position) *position = area;
        if (clip) *clip = area;
        if (info) {
            info->fMDIApp = FALSE;
            // The frame window is the top-level window around the pane, not the pane itself; there
            // are no accelerators to offer.
            info->hwndFrame = pane_ ? GetAncestor(pane_->Handle(), GA_ROOT) : nullptr;
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    // The rectangle the control asks for is ignored; Resize puts it back to the full client area.
    STDMETHODIMP OnPosRectChange(LPCRECT) override
    {
        if (pane_) pane_->Resize();
        return S_OK;
    }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no menus, toolbars or status bar of ours.
    STDMETHODIMP GetBorder(LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: DWebBrowserEvents2
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                        EXCEPINFO*, UINT*) override
    {
        // A control still holding the sink after Detach gets a harmless success here instead of
        // reaching a pane that is gone.
        if (!pane_ || !params) return S_OK;
        // Arguments arrive last first.
        switch (id) {
        case DISPID_STATUSTEXTCHANGE:  // (Text)
            if (params->cArgs >= 1) {
                const VARIANT& text = params->rgvarg[0];
                // The text may come by value or by reference, and both forms are read. Another
                // type leaves the stored status text unchanged.
                if (text.vt == VT_BSTR)
                    pane_->OnStatusText(FromBstr(text.bstrVal));
                else if (text.vt == (VT_BSTR | VT_BYREF) && text.pbstrVal)
                    pane_->OnStatusText(FromBstr(*text.pbstrVal));
            }
            return S_OK;
        case DISPID_NEWWINDOW2:  // (ppDisp, Cancel)
            if (params->cArgs >= 2) {
                // With two arguments in reverse order, rgvarg[0] is Cancel and rgvarg[1] is
                // ppDisp.
                const VARIANT& cancel = params->rgvarg[0];
                // The pane is asked only if there is a flag to write the answer to. The flag is
                // set on refusal and otherwise left as the control passed it.
                if (cancel.vt == (VT_BOOL | VT_BYREF) && cancel.pboolVal && !pane_->OnNewWindow())
                    *cancel.pboolVal = VARIANT_TRUE;
            }
            return S_OK;
        }
        return S_OK;
    }

private:
    // Private, so that the object ends through Release and cannot be deleted directly or put on
    // the stack.
    ~BrowserSite() = default;

    // Not owned; null once Detach has run, which is why the callbacks test it first.
    BrowserPane* pane_;
    // Starts at 1 for the creator: that reference is the pane's site_, given back in Unembed.
    ULONG references_ = 1;
};

BrowserPane::BrowserPane(Window& owner, const UnitDescription& description) : Unit(owner, description) {}

// Destroying the window already runs Unembed through WM_DESTROY. The second call then finds null
// pointers and does nothing.
BrowserPane::~BrowserPane()
{
    if (handle_) DestroyWindow(handle_);
    Unembed();
}

// The window must come first, since Embed needs handle_ for the activation and the client area.
// The answer covers the window alone: a control that fails to start still gives true.
bool BrowserPane::Create(HWND parent, int id)
{
    Detail::RegisterClassOnce(PaneClass, Procedure, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!CreateChild(parent, id, PaneClass, "", WS_CLIPCHILDREN, this)) return false;
    Embed();
    return true;
}

// A control that cannot be made, or a setting it refuses, leaves the pane blank or the
// setting at the control's own value; the window is still usable.
void BrowserPane::Embed()
{
    site_.Attach(new BrowserSite(this));
    IOleClientSite* site = site_.Get();
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object_))))
        return;
    object_->SetClientSite(site);
    OleSetContainedObject(object_.Get(), TRUE);
    RECT area;
    GetClientRect(handle_, &area);
    object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, handle_, &area);
    if (FAILED(object_.As(&browser_))) return;

    Microsoft::WRL::ComPtr<IConnectionPointContainer> points;
    if (SUCCEEDED(browser_.As(&points)) &&
        SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &events_)) &&
        FAILED(events_->Advise(static_cast<IDispatch*>(site_.Get()), &cookie_)))
        events_.Reset();

    // Text size 2 is the middle of the control's five sizes.
    VARIANT zoom;
    VariantInit(&zoom);
    zoom.vt = VT_I4;
    zoom.lVal = 2;
    browser_->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &zoom, nullptr);
    browser_->put_Offline(VARIANT_FALSE);
    browser_->put_Silent(VARIANT_FALSE);  // the control may show its own dialogs

    AddMessageFilter(this, FilterMessage);
    if (description_.startAddress) SetUrl(description_.startAddress());
}

void BrowserPane::Unembed()
{
    RemoveMessageFilter(this);
    if (events_) {
        events_->Unadvise(cookie_);
        events_.Reset();
    }
    browser_.Reset();
    if (object_) {
        Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlace;
        if (SUCCEEDED(object_.As(&inPlace))) inPlace->InPlaceDeactivate();
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_.Reset();
    }
    if (site_) {
        site_->Detach();
        site_.Reset();
    }
}

void BrowserPane::SetUrl(const Text& address)
{
    // Stored before the test, so Url() reports the address even when there is no control to
    // navigate.
    url_ = address;
    if (!browser_) return;
    BSTR target = ToBstr(address);
    VARIANT flags, none;
    VariantInit(&flags);
    VariantInit(&none);
    // Navigation flags of 0 ask for no special behaviour; the empty variants stand for no target
    // frame, post data or headers.
    flags.vt = VT_I4;
    flags.lVal = 0;
    browser_->Navigate(target, &flags, &none, &none, &none);
    SysFreeString(target);
}

IDispatch* BrowserPane::EventSink() const
{
    return static_cast<IDispatch*>(site_.Get());
}

// Without a handler in the description, new windows are allowed.
bool BrowserPane::OnNewWindow()
{
    return description_.onNewWindow ? description_.onNewWindow() : true;
}

void BrowserPane::Resize()
{
    Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlace;
    if (!object_ || FAILED(object_.As(&inPlace))) return;
    RECT area;
    GetClientRect(handle_, &area);
    inPlace->SetObjectRects(&area, &area);
}

bool BrowserPane::FilterMessage(void* self, MSG& msg)
{
    // Keys pressed inside the page go to the control first (Tab between its fields, Delete,
    // the arrows), as an in-place active object expects.
    auto* pane = static_cast<BrowserPane*>(self);
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !pane->browser_) return false;
    if (msg.hwnd != pane->handle_ && !IsChild(pane->handle_, msg.hwnd)) return false;
    Microsoft::WRL::ComPtr<IOleInPlaceActiveObject> active;
    return SUCCEEDED(pane->browser_.As(&active)) && active->TranslateAccelerator(&msg) == S_OK;
}

LRESULT CALLBACK BrowserPane::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto* self = Detail::WindowObject<BrowserPane>(window, message, lParam)) {
        switch (message) {
        case WM_SIZE:
            self->Resize();
            return 0;
        case WM_SETFOCUS:
            // The pane has no use for the focus itself and passes it to its first child window,
            // the control's.
            if (HWND control = GetWindow(window, GW_CHILD)) SetFocus(control);
            return 0;
        case WM_DESTROY:
            // A parent gets WM_DESTROY before its children are destroyed, so the control can still
            // be deactivated with its own window intact.
            self->Unembed();
            break;
        case WM_NCDESTROY:
            // Keeps the destructor from destroying the window a second time.
            self->handle_ = nullptr;
            break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace Framework
