#include "runtime/controls/ListBoxControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/ScrListBox.h"

// --------------------------------------------------------------------- TScrListBoxController

TClass TScrListBoxController::StaticClass()
{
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
    if (control != nullptr && (control == FListBox || control == FComboBox)) return;
    if (control == nullptr && FListBox == nullptr && FComboBox == nullptr) return;
    if (!AcceptsViewer(control)) return;
    auto* listBox = dynamic_cast<TScrListBox*>(control);
    auto* comboBox = dynamic_cast<TScrComboBox*>(control);
    TScrListBox* oldListBox = FListBox;
    TScrComboBox* oldComboBox = FComboBox;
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
    if (notifications.Contains(vnLink)) notifications << vnRange << vnChange;
    if (!notifications.Contains(vnRange) && !notifications.Contains(vnChange)) return;
    if (FListBox) FListBox->ValueChanged(notifications);
    if (FComboBox) FComboBox->ValueChanged(notifications);
}

void TScrListBoxController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr) {
        if (component == FListBox) FListBox = nullptr;
        if (component == FComboBox) FComboBox = nullptr;
    }
    TScrValueViewerControllerAncestor::Notification(component, operation);
}

// -------------------------------------------------------------- TScrListBoxIntegerController

TClass TScrListBoxIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxIntegerController, TScrListBoxController>("TScrListBoxIntegerController").Build();
    return meta;
}

void TScrListBoxIntegerController::SetValue(TScrValue* value)
{
    if (FInteger.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxIntegerController::VNotify(TValueNotifications notifications)
{
    FInteger.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

int TScrListBoxIntegerController::GetNumRanges()
{
    return FInteger.Get() && FInteger.Get()->GetRanges() ? FInteger.Get()->GetRanges()->Count() : 0;
}

std::string TScrListBoxIntegerController::GetRangeString(int index)
{
    return RangeCaption(FInteger.Get() ? FInteger.Get()->GetRanges() : nullptr, index);
}

int TScrListBoxIntegerController::GetItemIndex()
{
    return FInteger.Get() ? FInteger.Get()->IndexFromCurrentInteger() : -1;
}

void TScrListBoxIntegerController::SetItemIndex(int index)
{
    if (FInteger.Get() && index >= 0 && index < GetNumRanges())
        FInteger.Get()->SetValue(FInteger.Get()->IntegerFromIndex(index));
}

// --------------------------------------------------------------- TScrListBoxDoubleController

TClass TScrListBoxDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxDoubleController, TScrListBoxController>("TScrListBoxDoubleController").Build();
    return meta;
}

void TScrListBoxDoubleController::SetValue(TScrValue* value)
{
    if (FDouble.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxDoubleController::VNotify(TValueNotifications notifications)
{
    FDouble.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

int TScrListBoxDoubleController::GetNumRanges()
{
    return FDouble.Get() && FDouble.Get()->GetRanges() ? FDouble.Get()->GetRanges()->Count() : 0;
}

std::string TScrListBoxDoubleController::GetRangeString(int index)
{
    return RangeCaption(FDouble.Get() ? FDouble.Get()->GetRanges() : nullptr, index);
}

int TScrListBoxDoubleController::GetItemIndex()
{
    return FDouble.Get() ? FDouble.Get()->IndexFromDouble(FDouble.Get()->GetValue()) : -1;
}

void TScrListBoxDoubleController::SetItemIndex(int index)
{
    if (FDouble.Get() && index >= 0 && index < GetNumRanges())
        FDouble.Get()->SetValue(FDouble.Get()->DoubleFromIndex(index));
}

// -------------------------------------------------------------- TScrListBoxBooleanController

TClass TScrListBoxBooleanController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxBooleanController, TScrListBoxController>("TScrListBoxBooleanController").Build();
    return meta;
}

void TScrListBoxBooleanController::SetValue(TScrValue* value)
{
    if (FBoolean.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxBooleanController::VNotify(TValueNotifications notifications)
{
    FBoolean.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

std::string TScrListBoxBooleanController::GetRangeString(int index)
{
    if (index == 0) return "false";
    if (index == 1) return "true";
    return "?";
}

int TScrListBoxBooleanController::GetItemIndex()
{
    if (!FBoolean.Get()) return -1;
    return FBoolean.Get()->GetValue() ? 1 : 0;
}

void TScrListBoxBooleanController::SetItemIndex(int index)
{
    if (FBoolean.Get() && index != -1) FBoolean.Get()->SetValue(index == 1);
}

// -------------------------------------------------------------- TScrListBoxStringsController

TClass TScrListBoxStringsController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxStringsController, TScrListBoxController>("TScrListBoxStringsController").Build();
    return meta;
}

void TScrListBoxStringsController::SetValue(TScrValue* value)
{
    if (FStrings.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxStringsController::VNotify(TValueNotifications notifications)
{
    // The entries are the list itself: rebuilt on every change, never selected.
    FStrings.Refresh(notifications, Value());
    TScrValueController::VNotify(notifications);
    if (notifications.Contains(vnLink) || notifications.Contains(vnChange)) SendChangedToView({vnRange});
}

void TScrListBoxStringsController::SetContents(TStrings* strings)
{
    if (FStrings.Get() && strings) FStrings.Get()->GetItems()->Assign(strings);
}

int TScrListBoxStringsController::GetNumRanges()
{
    return FStrings.Get() ? FStrings.Get()->GetItems()->Count() : 0;
}

std::string TScrListBoxStringsController::GetRangeString(int index)
{
    if (index < 0 || index >= GetNumRanges()) return "";
    return FStrings.Get()->GetItems()->Strings(index);
}

// ---------------------------------------------------------------- TScrListBoxIndexController

TClass TScrListBoxIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxIndexController, TScrListBoxController>("TScrListBoxIndexController").Build();
    return meta;
}

void TScrListBoxIndexController::SetValue(TScrValue* value)
{
    if (FIndex.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxIndexController::VNotify(TValueNotifications notifications)
{
    FIndex.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

int TScrListBoxIndexController::GetNumRanges()
{
    return FIndex.Get() && FIndex.Get()->GetRanges() ? FIndex.Get()->GetRanges()->Count() : 0;
}

std::string TScrListBoxIndexController::GetRangeString(int index)
{
    return RangeCaption(FIndex.Get() ? FIndex.Get()->GetRanges() : nullptr, index);
}

int TScrListBoxIndexController::GetItemIndex()
{
    return FIndex.Get() ? FIndex.Get()->GetIndex() : -1;
}

void TScrListBoxIndexController::SetItemIndex(int index)
{
    if (FIndex.Get()) FIndex.Get()->SetIndex(index);
}

// ----------------------------------------------------------- TScrListBoxScreenModeController

TClass TScrListBoxScreenModeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrListBoxScreenModeController, TScrListBoxController>(
                                   "TScrListBoxScreenModeController")
                                   .Build();
    return meta;
}

void TScrListBoxScreenModeController::SetValue(TScrValue* value)
{
    if (FMode.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxScreenModeController::VNotify(TValueNotifications notifications)
{
    FMode.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

int TScrListBoxScreenModeController::GetNumRanges()
{
    return FMode.Get() ? FMode.Get()->GetCount() : 0;
}

std::string TScrListBoxScreenModeController::GetRangeString(int index)
{
    return FMode.Get() ? FMode.Get()->StringFromIndex(index) : "";
}

int TScrListBoxScreenModeController::GetItemIndex()
{
    return FMode.Get() ? FMode.Get()->GetIndex() : -1;
}

void TScrListBoxScreenModeController::SetItemIndex(int index)
{
    if (FMode.Get()) FMode.Get()->SetIndex(index);
}

// ---------------------------------------------------------------- TScrListBoxColorController

TClass TScrListBoxColorController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrListBoxColorController, TScrListBoxController>("TScrListBoxColorController").Build();
    return meta;
}

TScrListBoxColorController::TScrListBoxColorController(TComponent* owner) : TScrListBoxController(owner) {}

void TScrListBoxColorController::SetValue(TScrValue* value)
{
    if (FColor.Accepts(value)) TScrListBoxController::SetValue(value);
}

void TScrListBoxColorController::VNotify(TValueNotifications notifications)
{
    FColor.Refresh(notifications, Value());
    TScrListBoxController::VNotify(notifications);
}

int TScrListBoxColorController::GetItemIndex()
{
    return FColor.Get() ? FColors.LastIndexOf(FColor.Get()->GetValue()) : -1;
}

void TScrListBoxColorController::SetItemIndex(int index)
{
    TScrNamedColor entry{};
    if (FColor.Get() && FColors.Entry(index, entry)) FColor.Get()->SetValue(entry.Color);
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
    FTableName = "VGACols";
    for (const TScrNamedColor& color : VgaColors()) AddColor(color.Color, color.Name);
}
