/*
 * Translates between a linked value and the checked state of a check box or radio button.
 * GetChecked works the state out afresh from the value, so no controller here keeps a checked flag
 * that could drift from it; SetChecked writes back only while both a value and a viewer are
 * linked. The radio classes also hold the state they stand for, FForTruth or FIndex, and changing
 * it through its setter sends vnChange, since the answer of GetChecked may change with it.
 * EnumControllersOfValue turns one value into a set of controllers, one per state.
 */
#include "runtime/controls/CheckControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/List.h"
#include "runtime/controls/ScrCheckBox.h"
#include "runtime/controls/ViewerFamilyImpl.h"

// -------------------------------------------------------------------- TScrCheckBoxController

template class TScrViewerFamily<TScrCheckBoxController, TScrCheckBox, vsChange>;

TClass TScrCheckBoxController::StaticClass()
{
    // Built on the first call and shared from then on. As a function-local static it does not
    // depend on the order in which other files initialize their statics.
    static const TClass meta =
        TClassBuilder<TScrCheckBoxController, TScrValueViewerControllerAncestor>("TScrCheckBoxController").Build();
    return meta;
}

TScrCheckBoxController::TScrCheckBoxController(TComponent* owner) : TScrViewerFamily(owner) {}

// ------------------------------------------------------------- TScrCheckBoxBooleanController

TClass TScrCheckBoxBooleanController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrCheckBoxBooleanController, TScrCheckBoxController>("TScrCheckBoxBooleanController").Build();
    return meta;
}

bool TScrCheckBoxBooleanController::GetChecked()
{
    return KindValue() && KindValue()->GetValue();
}

void TScrCheckBoxBooleanController::SetChecked(bool checked)
{
    // Without a viewer the value stays untouched, even when a caller passes a new state.
    if (KindValue() && Viewer()) KindValue()->SetValue(checked);
}

// ----------------------------------------------------------------- TScrRadioButtonController

template class TScrViewerFamily<TScrRadioButtonController, TScrRadioButton, vsChange>;

TClass TScrRadioButtonController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrRadioButtonController, TScrValueViewerControllerAncestor>(
                                   "TScrRadioButtonController")
                                   .Build();
    return meta;
}

TScrRadioButtonController::TScrRadioButtonController(TComponent* owner) : TScrViewerFamily(owner) {}

// ---------------------------------------------------------- TScrRadioButtonBooleanController

TClass TScrRadioButtonBooleanController::StaticClass()
{
    using C = TScrRadioButtonBooleanController;
    // The declared default repeats the initial value of FForTruth in the header; the two have to
    // stay alike.
    static const TClass meta = TClassBuilder<C, TScrRadioButtonController>("TScrRadioButtonBooleanController")
                                   .Property("ForTruth", &C::ForTruth, &C::SetForTruth)
                                   .Default(true)
                                   .Build();
    return meta;
}

bool TScrRadioButtonBooleanController::GetChecked()
{
    // A missing value counts as false, as it does for the check box: the "True" button is then
    // unchecked and the "False" button checked.
    if (!KindValue()) return !FForTruth;
    return KindValue()->GetValue() == FForTruth;
}

void TScrRadioButtonBooleanController::SetChecked(bool checked)
{
    // Only the button being checked writes. When the user moves from "True" to "False", the
    // "False" button stores false; if the "True" button also wrote on losing its mark, it would
    // put true back.
    if (checked && KindValue() && Viewer()) KindValue()->SetValue(FForTruth);
}

void TScrRadioButtonBooleanController::SetForTruth(bool truth)
{
    if (truth == FForTruth) return;
    FForTruth = truth;
    // The value has not changed, but the comparison in GetChecked has: with a value of true, going
    // from ForTruth true to false unchecks the button.
    ValueNotification({vnChange});
}

std::string TScrRadioButtonBooleanController::GetTitle()
{
    return TScrRadioButtonController::GetTitle() + "->" + (FForTruth ? "True" : "False");
}

void TScrRadioButtonBooleanController::EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list)
{
    if (dynamic_cast<TScrVBoolean*>(value) == nullptr) return;
    for (bool truth : {true, false}) {
        auto* copy = static_cast<TScrRadioButtonBooleanController*>(CreateCopy(owner));
        copy->SetValue(value);
        // Set directly, not through SetForTruth, so that no notification is sent for a copy still
        // being prepared.
        copy->FForTruth = truth;
        list->Add(copy);
    }
}

void TScrRadioButtonBooleanController::Assign(TPersistent* source)
{
    TScrRadioButtonController::Assign(source);
    // A source of another class passes on only what the ancestor copies; ForTruth then keeps its
    // present setting.
    if (auto* other = dynamic_cast<TScrRadioButtonBooleanController*>(source)) FForTruth = other->FForTruth;
}

// ------------------------------------------------------------ TScrRadioButtonIndexController

TClass TScrRadioButtonIndexController::StaticClass()
{
    using C = TScrRadioButtonIndexController;
    static const TClass meta = TClassBuilder<C, TScrRadioButtonController>("TScrRadioButtonIndexController")
                                   .Property("Index", &C::Index, &C::SetIndex)
                                   .Default(-1)
                                   .Build();
    return meta;
}

bool TScrRadioButtonIndexController::GetChecked()
{
    return KindValue() && KindValue()->GetIndex() == FIndex;
}

void TScrRadioButtonIndexController::SetChecked(bool checked)
{
    TScrVCustomIndex* value = KindValue();
    if (!checked || !value || !Viewer() || FIndex == -1) return;
    TScrVIndexRanges* ranges = value->GetRanges();
    // SetIndex takes any number, so the bounds are tested here, at the moment of writing, against
    // the entries the value has now. With 3 entries an Index of 0 to 2 is written, while 3 is
    // ignored; without ranges nothing is written.
    if (ranges && FIndex >= 0 && FIndex < ranges->Count()) value->SetIndex(FIndex);
}

void TScrRadioButtonIndexController::SetIndex(int index)
{
    if (index == FIndex) return;
    FIndex = index;
    ValueNotification({vnChange});
}

std::string TScrRadioButtonIndexController::GetTitle()
{
    std::string title = TScrRadioButtonController::GetTitle() + "->";
    // Titles count from 1 while FIndex counts from 0: entry 0 reads "Index1". With -1 the title
    // ends after the arrow.
    if (FIndex != -1) title += "Index" + IntToStr(FIndex + 1);
    return title;
}

void TScrRadioButtonIndexController::EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list)
{
    auto* index = dynamic_cast<TScrVCustomIndex*>(value);
    if (index == nullptr) return;
    // An index value without ranges counts as having no entries, so the list gets no buttons.
    const int count = index->GetRanges() ? index->GetRanges()->Count() : 0;
    for (int i = 0; i < count; ++i) {
        auto* copy = static_cast<TScrRadioButtonIndexController*>(CreateCopy(owner));
        copy->SetValue(value);
        copy->FIndex = i;
        list->Add(copy);
    }
}

void TScrRadioButtonIndexController::Assign(TPersistent* source)
{
    TScrRadioButtonController::Assign(source);
    if (auto* other = dynamic_cast<TScrRadioButtonIndexController*>(source)) FIndex = other->FIndex;
}
