// The saver control's preview mode: the application's preview window inside a foreign
// window, through a proxy, or the default preview when there is no preview window class.
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "runtime/scrb4/DefaultPreview.h"
#include "runtime/scrb4/PreviewProxy.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrForm.h"

namespace {

// The main preview lasts until the run is told to end: when its window goes.
void RunUntilTerminated(TScrControl* control)
{
    while (!Application->Terminated()) {
        try {
            Application->HandleMessage();
        } catch (...) {
            Application->HandleException(control);
        }
    }
}

// Tells whether a component is still alive. A step of the preview's start may handle the
// messages other threads send (the host's thread answers our messages only when it is not
// busy), and the host's end, handled meanwhile, frees the proxy and the form it hosts.
class TLifeWatch : public TComponent {
public:
    explicit TLifeWatch(TComponent* watched) : TComponent(nullptr), FWatched(watched)
    {
        watched->FreeNotification(this);
    }
    bool Alive() const { return FWatched != nullptr; }
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == FWatched) FWatched = nullptr;
    }

private:
    TComponent* FWatched;
};

// The proxy still stands in its host. A host that was no window to begin with never had it.
bool HostStillThere(HWND host, bool hostAtStart, const TLifeWatch& proxyWatch, const TPreviewProxy* proxy)
{
    if (!hostAtStart) return true;
    return IsWindow(host) && proxyWatch.Alive() && IsWindow(proxy->ProxyWindow());
}

constexpr const char* kHostWent = "Preview host went away while the preview started";

// Ends a preview whose start could not be completed: the proxy and the form (not yet the
// proxy's) go, and so does the run of a main preview.
HWND EndUnstartedPreview(const char* why, TPreviewProxy* proxy, TScrForm* form, bool mainPreview)
{
    ScrDebug(tlMsg, why);
    if (proxy) proxy->Free();
    if (form)
        form->Free();  // a main preview's form ends the run as it goes
    else if (mainPreview)
        ScrDebugTerminate();
    return nullptr;
}

}  // namespace

HWND TScrControl::PerformPreview(HWND parent, bool mainPreview)
{
    ScrDebug(tlMsg, mainPreview ? "Perform main preview" : "Preform config preview");
    const TClass formClass = FFormPreview->GetMetaClass();
    if (!formClass) {
        HWND window = DefaultPreviewWindow(parent, mainPreview);
        if (!window) {
            ScrDebug(tlErr, "Default preview not working");
            ScrDebugTerminate();
            return nullptr;
        }
        if (!mainPreview) return window;
        RunUntilTerminated(this);
        return nullptr;
    }
    if (!formClass->InheritsFrom(TScrForm::StaticClass())) {
        ScrDebug(tlErr, "Saver class doesn't descend from TScrForm");
        ScrDebugTerminate();
        return nullptr;
    }
    if (mainPreview && !IsWindow(parent)) {
        // Nothing could ever end a main preview outside a window: no host to go away, and a
        // preview takes no input.
        ScrDebug(tlErr, "Preview window not found");
        ScrDebugTerminate();
        return nullptr;
    }

    const bool hostAtStart = IsWindow(parent);
    auto* proxy = new TPreviewProxy(this);
    TLifeWatch proxyWatch(proxy);
    const auto hostThere = [&] { return HostStillThere(parent, hostAtStart, proxyWatch, proxy); };
    proxy->SetParentWindow(parent);
    if (!hostThere())
        return EndUnstartedPreview(kHostWent, proxyWatch.Alive() ? proxy : nullptr, nullptr, mainPreview);

    RECT client{};
    GetClientRect(parent, &client);
    TScrFormCreateSuggestions& s = FSuggestions;
    s.Valid = {};
    s.BorderStyle = bsNone;
    s.ParentWindow = proxy->ProxyWindow();
    s.Left = 0;
    s.Top = 0;
    s.Width = client.right - client.left;
    s.Height = client.bottom - client.top;
    s.Position = poDesigned;
    s.Mode = mainPreview ? smSPMain : smSPConfig;
    s.Valid << fcsBorderStyle << fcsParent << fcsPlace << fcsSize << fcsPosition << fcsMode;
    FSuggestionsValid = true;
    TScrForm* form = nullptr;
    try {
        Application->CreateForm(formClass, form);
    } catch (...) {
        form = nullptr;
        // A form whose window could not be made because the host took the proxy with it is no
        // fault of the saver's: the preview just ends.
        if (hostThere()) Application->HandleException(this);
    }
    FSuggestionsValid = false;
    if (!form && !hostThere())
        return EndUnstartedPreview(kHostWent, proxyWatch.Alive() ? proxy : nullptr, nullptr, mainPreview);
    if (!form) {
        if (proxyWatch.Alive()) proxy->Free();
        ScrDebug(tlErr, "No preview form found. Did you include ScrSysDefs in the main project? FormPreview='" +
                            FFormPreview->GetFormClassName() + "'");
        ScrDebugTerminate();
        return nullptr;
    }
    // Until its start is complete the form is ours, not the proxy's: a host that goes while
    // the form is made or shown takes only the proxy, and the form is freed here, never in
    // the middle of its own showing.
    TLifeWatch formWatch(form);
    auto endStart = [&](const char* why) {
        return EndUnstartedPreview(why, proxyWatch.Alive() ? proxy : nullptr, formWatch.Alive() ? form : nullptr,
                                   mainPreview);
    };
    if (!hostThere()) return endStart(kHostWent);
    if ((gScrMode == smSPMain && mainPreview) || (gScrMode != smSFull && !gScrSaver)) gScrSaver = form;
    try {
        form->Show();
    } catch (...) {
        // As with the form's making: a window that the host's end took is no fault to report.
        if (!hostThere()) return endStart(kHostWent);
        Application->HandleException(this);
        return endStart("Preview form could not be shown");
    }
    if (!formWatch.Alive() || !hostThere()) return endStart(kHostWent);
    // From here on the proxy ends the form when the host goes, and the form its proxy.
    proxy->SetChild(form);
    if (!mainPreview) return form->Handle();
    RunUntilTerminated(this);
    return nullptr;
}
