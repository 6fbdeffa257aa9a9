#include "runtime/controls/TrackBarControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/List.h"
#include "runtime/controls/ColorChannel.h"
#include "runtime/controls/RealScale.h"
#include "runtime/controls/ScrTrackBar.h"

// -------------------------------------------------------------------- TScrTrackBarController

TClass TScrTrackBarController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarController, TScrValueViewerControllerAncestor>("TScrTrackBarController").Build();
    return meta;
}

TScrTrackBarController::TScrTrackBarController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

bool TScrTrackBarController::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TScrTrackBar*>(component) != nullptr;
}

void TScrTrackBarController::SetViewer(TScrTrackBar* trackBar)
{
    BindViewer(FViewer, trackBar, this);
}

void TScrTrackBarController::VNotify(TValueNotifications notifications)
{
    TScrValueViewerControllerAncestor::VNotify(notifications);
    if (notifications.Contains(vnLink)) notifications << vnRange << vnChange;
    if ((notifications.Contains(vnRange) || notifications.Contains(vnChange)) && FViewer)
        FViewer->ValueChanged(notifications);
}

void TScrTrackBarController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FViewer) FViewer = nullptr;
    TScrValueViewerControllerAncestor::Notification(component, operation);
}

// ------------------------------------------------------------- TScrTrackBarIntegerController

TClass TScrTrackBarIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarIntegerController, TScrTrackBarController>("TScrTrackBarIntegerController").Build();
    return meta;
}

void TScrTrackBarIntegerController::SetValue(TScrValue* value)
{
    if (FInteger.Accepts(value)) TScrTrackBarController::SetValue(value);
}

void TScrTrackBarIntegerController::VNotify(TValueNotifications notifications)
{
    FInteger.Refresh(notifications, Value());
    TScrTrackBarController::VNotify(notifications);
}

int TScrTrackBarIntegerController::GetMin()
{
    return FInteger.Get() ? FInteger.Get()->GetMin() : 0;
}

int TScrTrackBarIntegerController::GetMax()
{
    return FInteger.Get() ? FInteger.Get()->GetMax() : 100;
}

int TScrTrackBarIntegerController::GetPosition()
{
    return FInteger.Get() ? FInteger.Get()->GetValue() : 10;
}

void TScrTrackBarIntegerController::SetPosition(int position)
{
    if (FInteger.Get()) FInteger.Get()->SetValue(position);
}

// -------------------------------------------------------------- TScrTrackBarDoubleController

TClass TScrTrackBarDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarDoubleController, TScrTrackBarController>("TScrTrackBarDoubleController").Build();
    return meta;
}

void TScrTrackBarDoubleController::SetValue(TScrValue* value)
{
    if (FDouble.Accepts(value)) TScrTrackBarController::SetValue(value);
}

void TScrTrackBarDoubleController::VNotify(TValueNotifications notifications)
{
    FDouble.Refresh(notifications, Value());
    TScrTrackBarController::VNotify(notifications);
}

int TScrTrackBarDoubleController::DtoI(double x)
{
    TScrVCustomDouble* value = FDouble.Get();
    return value ? RealToStep(x, value->GetMin(), value->GetMax()) : 10;
}

double TScrTrackBarDoubleController::ItoD(int position)
{
    TScrVCustomDouble* value = FDouble.Get();
    return value ? StepToReal(position, value->GetMin(), value->GetMax()) : 0.1;
}

int TScrTrackBarDoubleController::GetPosition()
{
    return FDouble.Get() ? DtoI(FDouble.Get()->GetValue()) : 10;
}

void TScrTrackBarDoubleController::SetPosition(int position)
{
    if (FDouble.Get()) FDouble.Get()->SetValue(ItoD(position));
}

// --------------------------------------------------------------- TScrTrackBarIndexController

TClass TScrTrackBarIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarIndexController, TScrTrackBarController>("TScrTrackBarIndexController").Build();
    return meta;
}

void TScrTrackBarIndexController::SetValue(TScrValue* value)
{
    if (FIndex.Accepts(value)) TScrTrackBarController::SetValue(value);
}

void TScrTrackBarIndexController::VNotify(TValueNotifications notifications)
{
    FIndex.Refresh(notifications, Value());
    TScrTrackBarController::VNotify(notifications);
}

int TScrTrackBarIndexController::GetMax()
{
    TScrVCustomIndex* value = FIndex.Get();
    if (!value) return 10;
    return value->GetRanges() ? value->GetRanges()->Count() - 1 : -1;
}

int TScrTrackBarIndexController::GetPosition()
{
    return FIndex.Get() ? FIndex.Get()->GetIndex() : 3;
}

void TScrTrackBarIndexController::SetPosition(int position)
{
    if (FIndex.Get()) FIndex.Get()->SetIndex(position);
}

// ---------------------------------------------------------- TScrTrackBarScreenModeController

TClass TScrTrackBarScreenModeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTrackBarScreenModeController, TScrTrackBarController>(
                                   "TScrTrackBarScreenModeController")
                                   .Build();
    return meta;
}

void TScrTrackBarScreenModeController::SetValue(TScrValue* value)
{
    if (FMode.Accepts(value)) TScrTrackBarController::SetValue(value);
}

void TScrTrackBarScreenModeController::VNotify(TValueNotifications notifications)
{
    FMode.Refresh(notifications, Value());
    TScrTrackBarController::VNotify(notifications);
}

int TScrTrackBarScreenModeController::GetMax()
{
    return FMode.Get() ? FMode.Get()->GetCount() - 1 : 4;
}

int TScrTrackBarScreenModeController::GetPosition()
{
    return FMode.Get() ? FMode.Get()->GetIndex() : 3;
}

void TScrTrackBarScreenModeController::SetPosition(int position)
{
    if (FMode.Get()) FMode.Get()->SetIndex(position);
}

// --------------------------------------------------------------- TScrTrackBarColorController

TClass TScrTrackBarColorController::StaticClass()
{
    using C = TScrTrackBarColorController;
    static const TClass meta = TClassBuilder<C, TScrTrackBarController>("TScrTrackBarColorController")
                                   .Property("BitShift", &C::BitShift, &C::SetBitShift)
                                   .Default(0)
                                   .Property("ColorName", &C::ColorName, &C::SetColorName)
                                   .Default("")
                                   .Build();
    return meta;
}

void TScrTrackBarColorController::SetValue(TScrValue* value)
{
    if (FColor.Accepts(value)) TScrTrackBarController::SetValue(value);
}

void TScrTrackBarColorController::VNotify(TValueNotifications notifications)
{
    FColor.Refresh(notifications, Value());
    TScrTrackBarController::VNotify(notifications);
}

int TScrTrackBarColorController::GetPosition()
{
    return FColor.Get() ? GetColorChannel(FColor.Get()->GetValue()) : 80;
}

void TScrTrackBarColorController::SetPosition(int position)
{
    if (FColor.Get())
        FColor.Get()->SetValue(SetColorChannel(FColor.Get()->GetValue(), static_cast<std::uint8_t>(position & 0xFF)));
}

TColor TScrTrackBarColorController::SetColorChannel(TColor color, std::uint8_t channel)
{
    return SetColorChannelAt(color, FBitShift, channel);
}

std::uint8_t TScrTrackBarColorController::GetColorChannel(TColor color)
{
    return GetColorChannelAt(color, FBitShift);
}

void TScrTrackBarColorController::SetBitShift(int shift)
{
    if (shift == FBitShift || !IsColorBitShift(shift)) return;
    FBitShift = shift;
    ValueNotification({vnChange});
}

std::string TScrTrackBarColorController::GetTitle()
{
    return TScrTrackBarController::GetTitle() + "->" + FColorName;
}

void TScrTrackBarColorController::EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list)
{
    if (dynamic_cast<TScrVColor*>(value) == nullptr) return;
    const struct {
        int Shift;
        const char* Name;
    } channels[] = {{0, "Red"}, {8, "Green"}, {16, "Blue"}};
    for (const auto& channel : channels) {
        auto* copy = static_cast<TScrTrackBarColorController*>(CreateCopy(owner));
        copy->SetValue(value);
        copy->FBitShift = channel.Shift;
        copy->FColorName = channel.Name;
        list->Add(copy);
    }
}

void TScrTrackBarColorController::Assign(TPersistent* source)
{
    TScrTrackBarController::Assign(source);
    if (auto* other = dynamic_cast<TScrTrackBarColorController*>(source)) {
        FBitShift = other->FBitShift;
        FColorName = other->FColorName;
    }
}
