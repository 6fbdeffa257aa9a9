#pragma once
// The check box and radio button families. A check box shows a boolean setting as its check
// mark. A radio button stands for one state of a setting (one truth value of a boolean, or one
// entry of an index) and is checked while the setting is in that state; the buttons of one
// setting form a group through the setting, each showing whether the value is in its state.

#include <string>

#include "runtime/controls/KindLink.h"
#include "runtime/controls/ViewerFamily.h"
#include "runtime/values/BooleanValues.h"
#include "runtime/values/IndexValues.h"

class TScrCheckBox;
class TScrRadioButton;

class TScrCheckBoxController : public TScrViewerFamily<TScrCheckBoxController, TScrCheckBox, vsChange> {
public:
    explicit TScrCheckBoxController(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    virtual bool GetChecked() = 0;
    virtual void SetChecked(bool checked) = 0;
};

extern template class TScrViewerFamily<TScrCheckBoxController, TScrCheckBox, vsChange>;

// Every boolean value, the system ones included.
class TScrCheckBoxBooleanController : public TScrKindController<TScrCheckBoxController, TScrVCustomBoolean> {
public:
    explicit TScrCheckBoxBooleanController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The value; false without value.
    bool GetChecked() override;
    void SetChecked(bool checked) override;
};

class TScrRadioButtonController
    : public TScrViewerFamily<TScrRadioButtonController, TScrRadioButton, vsChange> {
public:
    explicit TScrRadioButtonController(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    virtual bool GetChecked() = 0;
    // Checking puts the value into the button's state; unchecking never writes.
    virtual void SetChecked(bool checked) = 0;
};

extern template class TScrViewerFamily<TScrRadioButtonController, TScrRadioButton, vsChange>;

// Stands for one truth value (ForTruth) of a published boolean value.
class TScrRadioButtonBooleanController : public TScrKindController<TScrRadioButtonController, TScrVBoolean> {
public:
    explicit TScrRadioButtonBooleanController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The value equals ForTruth; without value, not ForTruth.
    bool GetChecked() override;
    void SetChecked(bool checked) override;
    // Ancestor's title, "->", "True" or "False".
    std::string GetTitle() override;
    // For a boolean value: one button for true, one for false.
    void EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list) override;
    void Assign(TPersistent* source) override;

    bool ForTruth() const { return FForTruth; }
    void SetForTruth(bool truth);

private:
    bool FForTruth = true;
};

// Stands for one entry (Index, counted from 0; -1 none) of an index value.
class TScrRadioButtonIndexController
    : public TScrKindController<TScrRadioButtonController, TScrVCustomIndex> {
public:
    explicit TScrRadioButtonIndexController(TComponent* owner) : TScrKindController(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The value's index equals Index.
    bool GetChecked() override;
    // Only an Index among the value's entries is ever written.
    void SetChecked(bool checked) override;
    // Ancestor's title, "->", then "Index" and Index + 1 unless Index is -1.
    std::string GetTitle() override;
    // For an index value: one button per entry.
    void EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list) override;
    void Assign(TPersistent* source) override;

    int Index() const { return FIndex; }
    void SetIndex(int index);

private:
    int FIndex = -1;
};
