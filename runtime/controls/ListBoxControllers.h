#pragma once
// The list family: controllers that fill a bound list box or combo box (TScrListBox,
// TScrComboBox) with named entries for a setting, select the entry that matches the value and
// turn the user's choice back into the value. Kinds: the named ranges of integers, reals and
// indices, the two truth values, screen modes, the entries of a string list, and named colours.

#include <string>

// First: it takes back windows.h's GetObject macro before any string list is declared.
#include "classlib/controls/ControlTypes.h"
#include "runtime/controls/ColorTable.h"
#include "runtime/controls/KindLink.h"
#include "runtime/controls/ViewerController.h"
#include "runtime/values/BooleanValues.h"
#include "runtime/values/ColorValue.h"
#include "runtime/values/DoubleValues.h"
#include "runtime/values/IndexValues.h"
#include "runtime/values/IntegerValues.h"
#include "runtime/values/ListValues.h"
#include "runtime/values/ScreenModeValue.h"

class TStrings;
class TWinControl;
class TScrListBox;
class TScrComboBox;

class TScrListBoxController : public TScrValueViewerControllerAncestor {
public:
    explicit TScrListBoxController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // True for a TScrListBox or a TScrComboBox.
    bool CanControlViewer(TComponent* component) override;
    // The box's entries changed (by the program); the base ignores it.
    virtual void SetContents(TStrings* strings) {}
    virtual int GetNumRanges() = 0;
    virtual std::string GetRangeString(int index) = 0;
    virtual int GetItemIndex() = 0;
    // The user selected entry `index`; the base ignores it.
    virtual void SetItemIndex(int index) {}

    // Links a list box or a combo box (anything else leaves the controller without viewer).
    void SetViewer(TWinControl* control);
    // The list box if there is one, else the combo box, else null.
    TWinControl* GetViewer() const;
    // Refreshes the linked box.
    void SendChangedToView(TValueNotifications notifications);

    void VNotify(TValueNotifications notifications) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TScrListBox* FListBox = nullptr;
    TScrComboBox* FComboBox = nullptr;
};

// The Kind of a value with named ranges (integers, reals, indices): one entry per range,
// captioned with the range's caption.
template <class V>
class TScrListBoxRangesKind : public TScrKindController<TScrListBoxController, V> {
public:
    explicit TScrListBoxRangesKind(TComponent* owner) : TScrKindController<TScrListBoxController, V>(owner) {}

    int GetNumRanges() override
    {
        V* value = this->KindValue();
        return value && value->GetRanges() ? value->GetRanges()->Count() : 0;
    }
    std::string GetRangeString(int index) override
    {
        V* value = this->KindValue();
        auto* ranges = value ? value->GetRanges() : nullptr;
        if (!ranges || index < 0 || index >= ranges->Count()) return "";
        return ranges->GetItem(index)->Caption();
    }
};

class TScrListBoxIntegerController : public TScrListBoxRangesKind<TScrVCustomInteger> {
public:
    explicit TScrListBoxIntegerController(TComponent* owner) : TScrListBoxRangesKind(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetItemIndex() override;
    // The Def of the chosen range.
    void SetItemIndex(int index) override;
};

class TScrListBoxDoubleController : public TScrListBoxRangesKind<TScrVCustomDouble> {
public:
    explicit TScrListBoxDoubleController(TComponent* owner) : TScrListBoxRangesKind(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetItemIndex() override;
    void SetItemIndex(int index) override;
};

// "false" and "true", whether or not a value is linked.
class TScrListBoxBooleanController : public TScrKindController<TScrListBoxController, TScrVBoolean> {
public:
    explicit TScrListBoxBooleanController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetNumRanges() override { return 2; }
    std::string GetRangeString(int index) override;
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
};

// Mirrors a string-list value into the box's entries and the box's entries into the value;
// nothing is ever selected.
class TScrListBoxStringsController : public TScrKindController<TScrListBoxController, TScrVStrings> {
public:
    explicit TScrListBoxStringsController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void VNotify(TValueNotifications notifications) override;
    void SetContents(TStrings* strings) override;
    int GetNumRanges() override;
    std::string GetRangeString(int index) override;
    int GetItemIndex() override { return -1; }
};

class TScrListBoxIndexController : public TScrListBoxRangesKind<TScrVCustomIndex> {
public:
    explicit TScrListBoxIndexController(TComponent* owner) : TScrListBoxRangesKind(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetItemIndex() override;
    void SetItemIndex(int index) override;
};

class TScrListBoxScreenModeController : public TScrKindController<TScrListBoxController, TScrVScreenMode> {
public:
    explicit TScrListBoxScreenModeController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetNumRanges() override;
    std::string GetRangeString(int index) override;
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
};

// A table of named colours (empty here; AddColor fills it). Where two names share a colour,
// the later one is selected.
class TScrListBoxColorController : public TScrKindController<TScrListBoxController, TScrVColor> {
public:
    explicit TScrListBoxColorController(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetNumRanges() override { return FColors.Count(); }
    std::string GetRangeString(int index) override { return FColors.Name(index); }
    int GetItemIndex() override;
    void SetItemIndex(int index) override;
    // Ancestor's title, "->", the table's name.
    std::string GetTitle() override;

    void AddColor(TColor color, const std::string& name) { FColors.Add(color, name); }
    const TScrColorTable& Colors() const { return FColors; }

protected:
    std::string FTableName = "cols";

private:
    TScrColorTable FColors;
};

// The sixteen VGA colours with "LtGray" and "DkGray" ("VGACols").
class TScrListBoxRGBColorController : public TScrListBoxColorController {
public:
    explicit TScrListBoxRGBColorController(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
