/*
 * Ties a linked value to one list box or combo box in both directions. A change of the value
 * arrives in VNotify and goes on to the box's ValueChanged; the kinds supply entry count, captions
 * and selected index, and SetItemIndex carries a chosen index back into the value. At most one of
 * the two box pointers is set, because SetViewer clears both before it stores a new one. Without a
 * linked value KindValue() is null: the selected index is then -1 and nothing is written.
 */
#include "runtime/controls/ListBoxControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/ScrListBox.h"

// --------------------------------------------------------------------- TScrListBoxController

TClass TScrListBoxController::StaticClass()
{
    // Built on the first call and kept; C++ initialises a local static once, even with several
    // threads.
    static const TClass meta =
        TClassBuilder<TScrListBoxController, TScrValueViewerControllerAncestor>("TScrListBoxController").Build();
    return meta;
}

TScrListBoxController::TScrListBoxController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

bool TScrListBoxController::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TScrListBox*>(component) != nullptr || dynamic_cast<TScrComboBox*>(component) != nullptr;
}

void TScrListBoxController::SetViewer(TWinControl* control)
{
    // Linking the same box again, or unlinking when there is none, ends here. A call back into
    // SetViewer from SetController during the exchange below would stop here too, since the fields
    // already hold the new state by then.
    if (control != nullptr && (control == FListBox || control == FComboBox)) return;
    if (control == nullptr && FListBox == nullptr && FComboBox == nullptr) return;
    if (!AcceptsViewer(control)) return;
    auto* listBox = dynamic_cast<TScrListBox*>(control);
    auto* comboBox = dynamic_cast<TScrComboBox*>(control);
    TScrListBox* oldListBox = FListBox;
    TScrComboBox* oldComboBox = FComboBox;
    // The fields are emptied before the old box is told, and filled before the new one is told, so
    // neither box sees a controller that still points to the previous viewer.
    FListBox = nullptr;
    FComboBox = nullptr;
    if (oldListBox) oldListBox->SetController(nullptr);
    if (oldComboBox) oldComboBox->SetController(nullptr);
    FListBox = listBox;
    FComboBox = comboBox;
    if (listBox) listBox->SetController(this);
    if (comboBox) comboBox->SetController(this);
}

TWinControl* TScrListBoxController::GetViewer() const
{
    if (FListBox) return FListBox;
    return FComboBox;
}

void TScrListBoxController::SendChangedToView(TValueNotifications notifications)
{
    if (FListBox)
        FListBox->ValueChanged(notifications);
    else if (FComboBox)
        FComboBox->ValueChanged(notifications);
}

void TScrListBoxController::VNotify(TValueNotifications notifications)
{
    TScrValueViewerControllerAncestor::VNotify(notifications);
    // A new link brings other entries and another selection, so the box must refresh both. The
    // ancestor has already received the set as it came: {vnLink} reaches the box as {vnLink,
    // vnRange, vnChange}.
    if (notifications.Contains(vnLink)) notifications << vnRange << vnChange;
    if (!notifications.Contains(vnRange) && !notifications.Contains(vnChange)) return;
    if (FListBox) FListBox->ValueChanged(notifications);
    if (FComboBox) FComboBox->ValueChanged(notifications);
}

void TScrListBoxController::Notification(TComponent* component, TOperation operation)
{
    // The component is being destroyed, so the pointer is only dropped; calling SetController on
    // it, as SetViewer does, would reach into a dying object.
    if (operation == opRemove && component != nullptr) {
        if (component == FListBox) FListBox = nullptr;
        if (component == FComboBox) FComboBox = nullptr;
    }
    TScrValueViewerControllerAncestor::Notification(component, operation);
}

// -------------------------------------------------------------- TScrListBoxIntegerController

TClass TScrListBoxIntegerController::StaticClass()
{
    // The class tree names TScrListBoxController as parent and leaves out the C++ templates
    // between the two.
    static const TClass meta =
        TClassBuilder<TScrListBoxIntegerController, TScrListBoxController>("TScrListBoxIntegerController").Build();
    return meta;
}

int TScrListBoxIntegerController::GetItemIndex()
{
    return KindValue() ? KindValue()->IndexFromCurrentInteger() : -1;
}

void TScrListBoxIntegerController::SetItemIndex(int index)
{
    // With three ranges only 0 to 2 pass; -1 (nothing selected) and 3 leave the value unchanged
    // instead of reaching IntegerFromIndex.
    if (KindValue() && index >= 0 && index < GetNumRanges())
        KindValue()->SetValue(KindValue()->IntegerFromIndex(index));
}

// --------------------------------------------------------------- TScrListBoxDoubleController

TClass TScrListBoxDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxDoubleController, TScrListBoxController>("TScrListBoxDoubleController").Build();
    return meta;
}

int TScrListBoxDoubleController::GetItemIndex()
{
    return KindValue() ? KindValue()->IndexFromDouble(KindValue()->GetValue()) : -1;
}

void TScrListBoxDoubleController::SetItemIndex(int index)
{
    // The bounds are those of the integer kind; the number stored is the one DoubleFromIndex gives
    // for the range, so picking an entry replaces any other number within it.
    if (KindValue() && index >= 0 && index < GetNumRanges())
        KindValue()->SetValue(KindValue()->DoubleFromIndex(index));
}

// -------------------------------------------------------------- TScrListBoxBooleanController

TClass TScrListBoxBooleanController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxBooleanController, TScrListBoxController>("TScrListBoxBooleanController").Build();
    return meta;
}

std::string TScrListBoxBooleanController::GetRangeString(int index)
{
    if (index == 0) return "false";
    if (index == 1) return "true";
    return "?";
}

int TScrListBoxBooleanController::GetItemIndex()
{
    if (!KindValue()) return -1;
    return KindValue()->GetValue() ? 1 : 0;
}

void TScrListBoxBooleanController::SetItemIndex(int index)
{
    // The reverse of GetItemIndex: 1 stores true, 0 stores false, and -1 means no selection and
    // stores nothing.
    if (KindValue() && index != -1) KindValue()->SetValue(index == 1);
}

// -------------------------------------------------------------- TScrListBoxStringsController

TClass TScrListBoxStringsController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxStringsController, TScrListBoxController>("TScrListBoxStringsController").Build();
    return meta;
}

void TScrListBoxStringsController::VNotify(TValueNotifications notifications)
{
    // The entries are the list itself: rebuilt on every change, never selected.
    RefreshKind(notifications);
    // Goes past the VNotify of both the kind template and the list base, which would forward the
    // set unchanged. That is why the typed link has to be refreshed by hand first; otherwise
    // KindValue() would still give the previous list.
    TScrValueController::VNotify(notifications);
    // A change of this value alters the entries and not a selection, so it is sent on as vnRange.
    if (notifications.Contains(vnLink) || notifications.Contains(vnChange)) SendChangedToView({vnRange});
}

void TScrListBoxStringsController::SetContents(TStrings* strings)
{
    if (KindValue() && strings) KindValue()->GetItems()->Assign(strings);
}

int TScrListBoxStringsController::GetNumRanges()
{
    return KindValue() ? KindValue()->GetItems()->Count() : 0;
}

std::string TScrListBoxStringsController::GetRangeString(int index)
{
    // Also covers the missing value: the count is then 0, every index fails, and the next line can
    // use KindValue() without a test.
    if (index < 0 || index >= GetNumRanges()) return "";
    return KindValue()->GetItems()->Strings(index);
}

// ---------------------------------------------------------------- TScrListBoxIndexController

TClass TScrListBoxIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxIndexController, TScrListBoxController>("TScrListBoxIndexController").Build();
    return meta;
}

int TScrListBoxIndexController::GetItemIndex()
{
    return KindValue() ? KindValue()->GetIndex() : -1;
}

void TScrListBoxIndexController::SetItemIndex(int index)
{
    // Passed on without a range check, -1 included; the value's SetIndex decides what to do with
    // it.
    if (KindValue()) KindValue()->SetIndex(index);
}

// ----------------------------------------------------------- TScrListBoxScreenModeController

TClass TScrListBoxScreenModeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrListBoxScreenModeController, TScrListBoxController>(
                                   "TScrListBoxScreenModeController")
                                   .Build();
    return meta;
}

int TScrListBoxScreenModeController::GetNumRanges()
{
    return KindValue() ? KindValue()->GetCount() : 0;
}

std::string TScrListBoxScreenModeController::GetRangeString(int index)
{
    // Captions come from the value itself, not from a ranges collection, and the index goes to it
    // unchecked.
    return KindValue() ? KindValue()->StringFromIndex(index) : "";
}

int TScrListBoxScreenModeController::GetItemIndex()
{
    return KindValue() ? KindValue()->GetIndex() : -1;
}

void TScrListBoxScreenModeController::SetItemIndex(int index)
{
    if (KindValue()) KindValue()->SetIndex(index);
}

// ---------------------------------------------------------------- TScrListBoxColorController

TClass TScrListBoxColorController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxColorController, TScrListBoxController>("TScrListBoxColorController").Build();
    return meta;
}

TScrListBoxColorController::TScrListBoxColorController(TComponent* owner) : TScrKindController(owner) {}

int TScrListBoxColorController::GetItemIndex()
{
    // If entries 3 and 7 share a colour, picking 3 stores that colour and this then reports 7.
    return KindValue() ? FColors.LastIndexOf(KindValue()->GetValue()) : -1;
}

void TScrListBoxColorController::SetItemIndex(int index)
{
    TScrNamedColor entry{};
    // When the table has no such entry, the value keeps its colour.
    if (KindValue() && FColors.Entry(index, entry)) KindValue()->SetValue(entry.Color);
}

std::string TScrListBoxColorController::GetTitle()
{
    return TScrListBoxController::GetTitle() + "->" + FTableName;
}

// ------------------------------------------------------------- TScrListBoxRGBColorController

TClass TScrListBoxRGBColorController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrListBoxRGBColorController, TScrListBoxColorController>(
                                   "TScrListBoxRGBColorController")
                                   .Build();
    return meta;
}

TScrListBoxRGBColorController::TScrListBoxRGBColorController(TComponent* owner) : TScrListBoxColorController(owner)
{
    // Assigned in the body because the field belongs to the base class, which has already set it
    // to "cols"; GetTitle then ends in "->VGACols".
    FTableName = "VGACols";
    for (const TScrNamedColor& color : VgaColors()) AddColor(color.Color, color.Name);
}
