#pragma once
// A small controller family for the binding tests, built as the real families are: an edit
// bound to a string value through its controller. It records what the protocol does to it.

#include <string>
#include <vector>

#include "classlib/controls/Edit.h"
#include "runtime/Scrb4_controls.h"
#include "runtime/Scrb4_values.h"

namespace bindingtest {

class TTestBoundEdit;

class TTestEditController : public TScrValueViewerControllerAncestor {
public:
    explicit TTestEditController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool CanControlViewer(TComponent* component) override;
    virtual void SetViewer(TTestBoundEdit* viewer);
    void VNotify(TValueNotifications notifications) override;
    void Notification(TComponent* component, TOperation operation) override;

    std::string GetText();
    void SetText(const std::string& text);
    TTestBoundEdit* Viewer() const { return FViewer; }

private:
    TTestBoundEdit* FViewer = nullptr;
};

class TTestBoundEdit : public TScrBoundControl<TTestBoundEdit, TEdit, TTestEditController> {
public:
    explicit TTestBoundEdit(TComponent* owner) : TScrBoundControl(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // What the user does: types a text, which is pushed into the controller.
    void UserTypes(const std::string& text);
    bool Changing() const { return FChanging; }

    std::vector<TValueNotifications> Refreshes;
    int Losses = 0;

protected:
    void ShowController(TValueNotifications notifications) override;
    void ControllerLost() override;
};

// A string value that never touches the registry.
class TTestString : public TScrVCustomString {
public:
    explicit TTestString(TComponent* owner) : TScrVCustomString(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override { SetValueLoaded(); }
    void SaveToRegistry() override {}
};

// Registers the family by name (once).
void RegisterBindingTestClasses();

}  // namespace bindingtest
