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

    auto* proxy = new TPreviewProxy(this);
    proxy->SetParentWindow(parent);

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
    CreateSaverWindow(formClass, form);
    FSuggestionsValid = false;
    if (!form) {
        proxy->Free();
        ScrDebug(tlErr, "No preview form found. Did you include ScrSysDefs in the main project? FormPreview='" +
                            FFormPreview->GetFormClassName() + "'");
        ScrDebugTerminate();
        return nullptr;
    }

    proxy->SetChild(form);
    if ((gScrMode == smSPMain && mainPreview) || (gScrMode != smSFull && !gScrSaver)) gScrSaver = form;
    form->Show();
    if (!mainPreview) return form->Handle();
    RunUntilTerminated(this);
    return nullptr;
}
