#pragma once
// The controllers of the corners picker: TScrCornersController links a TScrCorners to a value
// and asks the system agents once whether the corners work; TScrCornersStringController takes
// the corners string from a string value (TScrVSysCorners in the options dialog).

#include <string>

#include "runtime/controls/ViewerController.h"
#include "runtime/values/StringValues.h"

class TScrCorners;

class TScrCornersController : public TScrValueViewerControllerAncestor {
public:
    explicit TScrCornersController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The corners string of the value ("----" without one), and a string the user made.
    virtual std::string GetCornersString() = 0;
    virtual void SetCornersString(const std::string& corners) = 0;
    // Whether a system agent watches the corners: asked once, until Recheck.
    virtual bool AreHotServicesRunning();
    // Links the viewer both ways (see ViewerController.h).
    virtual void SetViewer(TScrCorners* viewer);

    bool GetHots();
    // The next GetHots asks the agents again (the picker repaints and asks).
    void Recheck();

    bool CanControlViewer(TComponent* component) override;
    void VNotify(TValueNotifications notifications) override;
    void Notification(TComponent* component, TOperation operation) override;

    TScrCorners* Viewer() const { return FViewer; }

private:
    bool FHots = false;
    bool FHotsChecked = false;
    TScrCorners* FViewer = nullptr;
};

class TScrCornersStringController : public TScrCornersController {
public:
    explicit TScrCornersStringController(TComponent* owner) : TScrCornersController(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Accepts string values (and none).
    void SetValue(TScrValue* value) override;
    void VNotify(TValueNotifications notifications) override;
    // The value's text with its first four characters made corner letters ("Y", "N", "-"),
    // whatever another controller stored in the value; "----" without a value.
    std::string GetCornersString() override;
    // Stores the string in the value, only while both a value and a viewer are linked.
    void SetCornersString(const std::string& corners) override;

private:
    TScrVCustomString* FString = nullptr;
};
