#pragma once
// TScrPreview: a control whose window is the host of a live preview of this saver, inside
// the program's own options dialog. With AutoPreview it starts the preview as soon as its
// window exists and removes it when it goes. Over a running saver it shows the default
// preview (the icon) rather than a second live saver. Without a saver control, or until a
// preview runs, it is a dark grey rectangle.
#include "classlib/controls/CustomControl.h"

class TScrPreview : public TCustomControl {
public:
    explicit TScrPreview(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Starts the preview in this control's window (once the window exists; a preview that
    // runs already stays the only one).
    void CreatePreview();
    // Closes the preview's window, synchronously: a live preview's form is freed meanwhile.
    void RemovePreview();
    bool GetPreviewPresent() const { return FPreviewPresent; }
    void SetPreviewPresent(bool value);
    bool AutoPreview() const { return FAutoPreview; }
    void SetAutoPreview(bool value) { FAutoPreview = value; }

    void CreateHandle() override;
    // The preview goes before the window that hosts it.
    void BeforeDestruction() override;

protected:
    void Paint() override;

private:
    bool FPreviewPresent = false;
    bool FAutoPreview = true;
};
