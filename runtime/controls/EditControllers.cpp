#include "runtime/controls/EditControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/List.h"
#include "runtime/controls/ColorChannel.h"
#include "runtime/controls/EditTextRules.h"
#include "runtime/controls/Magnitude.h"
#include "runtime/controls/ScrEdit.h"
#include "runtime/controls/UnitsControllers.h"

// ------------------------------------------------------------------------ TScrEditController

TClass TScrEditController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditController, TScrValueViewerControllerAncestor>("TScrEditController").Build();
    return meta;
}

TScrEditController::TScrEditController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

bool TScrEditController::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TScrEdit*>(component) != nullptr;
}

bool TScrEditController::GetUpDown(int&, int&, int&)
{
    return false;
}

void TScrEditController::SetViewer(TScrEdit* edit)
{
    BindViewer(FViewer, edit, this);
}

void TScrEditController::VNotify(TValueNotifications notifications)
{
    TScrValueViewerControllerAncestor::VNotify(notifications);
    if (notifications.Contains(vnLink)) notifications << vnRange << vnChange;
    if ((notifications.Contains(vnRange) || notifications.Contains(vnChange)) && FViewer)
        FViewer->ValueChanged(notifications);
}

void TScrEditController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FViewer) FViewer = nullptr;
    TScrValueViewerControllerAncestor::Notification(component, operation);
}

// ------------------------------------------------------------------ TScrEditStringController

TClass TScrEditStringController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditStringController, TScrEditController>("TScrEditStringController").Build();
    return meta;
}

void TScrEditStringController::SetValue(TScrValue* value)
{
    if (FString.Accepts(value)) TScrEditController::SetValue(value);
}

void TScrEditStringController::VNotify(TValueNotifications notifications)
{
    FString.Refresh(notifications, Value());
    TScrEditController::VNotify(notifications);
}

std::string TScrEditStringController::GetText()
{
    return FString.Get() ? FString.Get()->GetValue() : "";
}

void TScrEditStringController::SetText(const std::string& text)
{
    if (FString.Get()) FString.Get()->SetValue(text);
}

// ----------------------------------------------------------------- TScrEditIntegerController

TClass TScrEditIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditIntegerController, TScrEditController>("TScrEditIntegerController").Build();
    return meta;
}

void TScrEditIntegerController::SetValue(TScrValue* value)
{
    if (FInteger.Accepts(value)) TScrEditController::SetValue(value);
}

void TScrEditIntegerController::VNotify(TValueNotifications notifications)
{
    FInteger.Refresh(notifications, Value());
    TScrEditController::VNotify(notifications);
}

bool TScrEditIntegerController::IsTextValid(const std::string& text)
{
    TScrVCustomInteger* value = FInteger.Get();
    int n = 0;
    return value && IntegerTextInRange(text, value->GetMin(), value->GetMax(), n);
}

bool TScrEditIntegerController::GetUpDown(int& min, int& max, int& position)
{
    TScrVCustomInteger* value = FInteger.Get();
    if (!value) return false;
    min = value->GetMin();
    max = value->GetMax();
    position = value->GetValue();
    return true;
}

std::string TScrEditIntegerController::GetText()
{
    return FInteger.Get() ? IntToStr(FInteger.Get()->GetValue()) : "";
}

void TScrEditIntegerController::SetText(const std::string& text)
{
    int n = 0;
    if (FInteger.Get() && TryStrToInt(text, n)) FInteger.Get()->SetValue(n);
}

// ------------------------------------------------------------------ TScrEditDoubleController

TClass TScrEditDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditDoubleController, TScrEditController>("TScrEditDoubleController").Build();
    return meta;
}

void TScrEditDoubleController::SetValue(TScrValue* value)
{
    if (FDouble.Accepts(value)) TScrEditController::SetValue(value);
}

void TScrEditDoubleController::VNotify(TValueNotifications notifications)
{
    FDouble.Refresh(notifications, Value());
    TScrEditController::VNotify(notifications);
}

bool TScrEditDoubleController::IsTextValid(const std::string& text)
{
    TScrVCustomDouble* value = FDouble.Get();
    double x = 0.0;
    return value && RealTextInRange(text, value->GetMin(), value->GetMax(), x);
}

std::string TScrEditDoubleController::GetText()
{
    return FDouble.Get() ? FloatToStr(FDouble.Get()->GetValue()) : "";
}

void TScrEditDoubleController::SetText(const std::string& text)
{
    double x = 0.0;
    if (FDouble.Get() && TryStrToFloat(text, x)) FDouble.Get()->SetValue(x);
}

// ------------------------------------------------------------------- TScrEditColorController

TClass TScrEditColorController::StaticClass()
{
    using C = TScrEditColorController;
    static const TClass meta = TClassBuilder<C, TScrEditController>("TScrEditColorController")
                                   .Property("BitShift", &C::BitShift, &C::SetBitShift)
                                   .Default(0)
                                   .Property("ColorName", &C::ColorName, &C::SetColorName)
                                   .Default("")
                                   .Build();
    return meta;
}

void TScrEditColorController::SetValue(TScrValue* value)
{
    if (FColor.Accepts(value)) TScrEditController::SetValue(value);
}

void TScrEditColorController::VNotify(TValueNotifications notifications)
{
    FColor.Refresh(notifications, Value());
    TScrEditController::VNotify(notifications);
}

bool TScrEditColorController::IsTextValid(const std::string& text)
{
    std::uint8_t channel = 0;
    return ChannelText(text, channel);
}

bool TScrEditColorController::GetUpDown(int& min, int& max, int& position)
{
    min = 0;
    max = 255;
    position = FColor.Get() ? GetColorChannel(FColor.Get()->GetValue()) : 128;
    return true;
}

std::string TScrEditColorController::GetText()
{
    return FColor.Get() ? IntToStr(static_cast<int>(GetColorChannel(FColor.Get()->GetValue()))) : "";
}

void TScrEditColorController::SetText(const std::string& text)
{
    int n = 0;
    if (FColor.Get() && TryStrToInt(text, n))
        FColor.Get()->SetValue(SetColorChannel(FColor.Get()->GetValue(), static_cast<std::uint8_t>(n & 0xFF)));
}

TColor TScrEditColorController::SetColorChannel(TColor color, std::uint8_t channel)
{
    return SetColorChannelAt(color, FBitShift, channel);
}

std::uint8_t TScrEditColorController::GetColorChannel(TColor color)
{
    return GetColorChannelAt(color, FBitShift);
}

void TScrEditColorController::SetBitShift(int shift)
{
    if (shift == FBitShift || !IsColorBitShift(shift)) return;
    FBitShift = shift;
    ValueNotification({vnChange});
}

std::string TScrEditColorController::GetTitle()
{
    return TScrEditController::GetTitle() + "->" + FColorName;
}

void TScrEditColorController::EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list)
{
    if (dynamic_cast<TScrVColor*>(value) == nullptr) return;
    const struct {
        int Shift;
        const char* Name;
    } channels[] = {{0, "Red"}, {8, "Green"}, {16, "Blue"}};
    for (const auto& channel : channels) {
        auto* copy = static_cast<TScrEditColorController*>(CreateCopy(owner));
        copy->SetValue(value);
        copy->FBitShift = channel.Shift;
        copy->FColorName = channel.Name;
        list->Add(copy);
    }
}

void TScrEditColorController::Assign(TPersistent* source)
{
    TScrEditController::Assign(source);
    if (auto* other = dynamic_cast<TScrEditColorController*>(source)) {
        FBitShift = other->FBitShift;
        FColorName = other->FColorName;
    }
}

// ------------------------------------------------------- TScrEditIntegerMagnitudeController

TClass TScrEditIntegerMagnitudeController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditIntegerMagnitudeController, TScrEditIntegerController>(
            "TScrEditIntegerMagnitudeController")
            .Build();
    return meta;
}

bool TScrEditIntegerMagnitudeController::CanControlViewer(TComponent* component)
{
    return TScrEditIntegerController::CanControlViewer(component) ||
           dynamic_cast<TScrListBoxCustomUnitsController*>(component) != nullptr;
}

void TScrEditIntegerMagnitudeController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FUnitsController)
        FUnitsController = nullptr;
    TScrEditIntegerController::Notification(component, operation);
}

bool TScrEditIntegerMagnitudeController::Multiplier(int& multiplier)
{
    if (!IntegerValue() || !FUnitsController) return false;
    multiplier = FUnitsController->GetValueMultiplier();
    return IsUnitMultiplier(multiplier);
}

bool TScrEditIntegerMagnitudeController::IsTextValid(const std::string& text)
{
    int m = 0;
    int n = 0;
    int product = 0;
    if (!Multiplier(m) || !TryStrToInt(text, n)) return false;
    return ValueOfMagnitude(n, m, IntegerValue()->GetMin(), IntegerValue()->GetMax(), product);
}

bool TScrEditIntegerMagnitudeController::GetUpDown(int& min, int& max, int& position)
{
    int m = 0;
    if (!Multiplier(m)) return false;
    min = MagnitudeOf(IntegerValue()->GetMin(), m);
    max = MagnitudeOf(IntegerValue()->GetMax(), m);
    position = MagnitudeOf(IntegerValue()->GetValue(), m);
    return true;
}

std::string TScrEditIntegerMagnitudeController::GetText()
{
    int m = 0;
    return Multiplier(m) ? IntToStr(MagnitudeOf(IntegerValue()->GetValue(), m)) : "";
}

void TScrEditIntegerMagnitudeController::SetText(const std::string& text)
{
    // Only a number whose product lies within the value's bounds is ever stored.
    int m = 0;
    int n = 0;
    int product = 0;
    if (Multiplier(m) && TryStrToInt(text, n) &&
        ValueOfMagnitude(n, m, IntegerValue()->GetMin(), IntegerValue()->GetMax(), product))
        IntegerValue()->SetValue(product);
}

void TScrEditIntegerMagnitudeController::ViewUnitsChanged()
{
    TScrEdit* edit = Viewer();
    if (!edit) return;
    edit->ValueChanged({vnRange});
    const std::string text = edit->Text();
    if (IsTextValid(text)) SetText(text);
}

void TScrEditIntegerMagnitudeController::SetUnitsController(TScrListBoxCustomUnitsController* units)
{
    if (units == FUnitsController) return;
    FUnitsController = units;
    if (units) units->FreeNotification(this);
    VNotify({vnRange, vnChange});
}

int TScrEditIntegerMagnitudeController::GetInteger()
{
    return IntegerValue() ? IntegerValue()->GetValue() : -1;
}
