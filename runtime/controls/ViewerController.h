#pragma once
// TScrValueViewerControllerAncestor: the base of every controller that drives one viewer
// control (a text, an edit, a track bar, a list, a check box, a radio button, the corners).
//
// The bound families link their controller and their control both ways, exactly once:
//   control.SetController(c)  ->  c.SetViewer(control)  ->  control.SetController(c) ends at once
//   c.SetViewer(control)      ->  control.SetController(c)  ->  c.SetViewer(control) ends at once
// The control side is TScrBoundControl (BoundControl.h); a family base's SetViewer is one call
// of BindViewer below.
//
// A controller that a control owns (one stored inside the control's entry, or the copy the
// control made of an ownerless one) stays with that control: the control frees it when it
// gets another controller, so handing it to another viewer would free it in the middle of
// the call.

#include <string>

#include "runtime/values/ValueController.h"

class TScrValueViewerControllerAncestor : public TScrValueController {
public:
    explicit TScrValueViewerControllerAncestor(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Whether `component` can be this controller's viewer (asked by form-designing tools).
    virtual bool CanControlViewer(TComponent* component) = 0;

    // The controller's own name when a form or data module owns it (a free-standing
    // controller); otherwise the title of its value ("MainForm->Speed").
    std::string GetTitle() override;

    // The control this controller is embedded in: its owner when that is a control other than
    // a form. Null for a free-standing or ownerless controller.
    TComponent* EmbeddingControl() const;
    // False when the controller is embedded in a control other than `viewer`: it refuses to
    // be handed over (`viewer` null included).
    bool AcceptsViewer(const TComponent* viewer) const;

protected:
    // The controller side of the bound families' SetViewer: nothing when `viewer` is already
    // the viewer or is refused; otherwise the old viewer is told SetController(null), the
    // field takes `viewer`, and `viewer` is told SetController(self). The family base passes
    // its viewer field and itself as its own class.
    template <class TViewer, class TSelf>
    void BindViewer(TViewer*& field, TViewer* viewer, TSelf* self)
    {
        if (viewer == field || !AcceptsViewer(viewer)) return;
        TViewer* previous = field;
        field = nullptr;  // the old viewer's SetController(null) must not come back here
        if (previous) previous->SetController(nullptr);
        field = viewer;
        if (viewer) viewer->SetController(self);
    }
};
