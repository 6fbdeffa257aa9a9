#include "runtime/controls/TextControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/PropertyAccess.h"

namespace {

template <class V>
bool Accepts(const TScrValue* value)
{
    return value == nullptr || dynamic_cast<const V*>(value) != nullptr;
}

const TPropInfo* StringProperty(const TComponent* component, const char* name)
{
    const TPropInfo* prop = GetPropInfo(component, name);
    return prop && prop->Kind() == tkString ? prop : nullptr;
}

// The caption of range `index`; "" for -1 (no range) or an index the ranges do not have.
std::string RangeCaption(TScrVRanges* ranges, int index)
{
    if (!ranges || index < 0 || index >= ranges->Count()) return "";
    auto* range = dynamic_cast<TScrVRange*>(ranges->Items(index));
    return range ? range->Caption() : "";
}

}  // namespace

const TPropInfo* TextViewerProperty(const TComponent* component)
{
    if (!component) return nullptr;
    if (GetPropInfo(component, "Caption")) return StringProperty(component, "Caption");
    return StringProperty(component, "Text");
}

// --------------------------------------------------------------------------- TScrTextController

TClass TScrTextController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextController, TScrValueViewerControllerAncestor>("TScrTextController")
            .Property("Viewer", &TScrTextController::Viewer, &TScrTextController::SetViewer)
            .Build();
    return meta;
}

TScrTextController::TScrTextController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

bool TScrTextController::CanControlViewer(TComponent* component) { return TextViewerProperty(component) != nullptr; }

void TScrTextController::SetViewer(TControl* viewer)
{
    if (viewer == FViewer) return;
    if (viewer && !CanControlViewer(viewer)) return;
    FViewer = viewer;
    if (viewer) viewer->FreeNotification(this);
    VNotify({vnChange});
}

void TScrTextController::VNotify(TValueNotifications notifications)
{
    TScrValueController::VNotify(notifications);
    if (notifications.Contains(vnLink)) notifications << vnChange;
    if (!notifications.Contains(vnChange) || !FViewer) return;
    if (const TPropInfo* prop = TextViewerProperty(FViewer)) SetStrProp(FViewer, *prop, GetText());
}

void TScrTextController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FViewer) FViewer = nullptr;
    TScrValueController::Notification(component, operation);
}

// ------------------------------------------------------------------------------------- strings

TClass TScrTextStringController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextStringController, TScrTextController>("TScrTextStringController").Build();
    return meta;
}

void TScrTextStringController::SetValue(TScrValue* value)
{
    if (Accepts<TScrVCustomString>(value)) TScrTextController::SetValue(value);
}

void TScrTextStringController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) FString = dynamic_cast<TScrVCustomString*>(Value());
    TScrTextController::VNotify(notifications);
}

std::string TScrTextStringController::GetText() { return FString ? FString->GetValue() : ""; }

// ------------------------------------------------------------------------------------ integers

TClass TScrTextIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextIntegerController, TScrTextController>("TScrTextIntegerController").Build();
    return meta;
}

void TScrTextIntegerController::SetValue(TScrValue* value)
{
    if (Accepts<TScrVCustomInteger>(value)) TScrTextController::SetValue(value);
}

void TScrTextIntegerController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) FInteger = dynamic_cast<TScrVCustomInteger*>(Value());
    TScrTextController::VNotify(notifications);
}

std::string TScrTextIntegerController::GetText() { return FInteger ? IntToStr(FInteger->GetValue()) : ""; }

TClass TScrTextIntegerRangeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTextIntegerRangeController, TScrTextIntegerController>(
                                   "TScrTextIntegerRangeController")
                                   .Build();
    return meta;
}

std::string TScrTextIntegerRangeController::GetText()
{
    if (!FInteger) return "";
    return RangeCaption(FInteger->GetRanges(), FInteger->IndexFromInteger(FInteger->GetValue()));
}

// --------------------------------------------------------------------------------------- reals

TClass TScrTextDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextDoubleController, TScrTextController>("TScrTextDoubleController").Build();
    return meta;
}

void TScrTextDoubleController::SetValue(TScrValue* value)
{
    if (Accepts<TScrVCustomDouble>(value)) TScrTextController::SetValue(value);
}

void TScrTextDoubleController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) FDouble = dynamic_cast<TScrVCustomDouble*>(Value());
    TScrTextController::VNotify(notifications);
}

std::string TScrTextDoubleController::GetText() { return FDouble ? FloatToStr(FDouble->GetValue()) : ""; }

TClass TScrTextDoubleRangeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTextDoubleRangeController, TScrTextDoubleController>(
                                   "TScrTextDoubleRangeController")
                                   .Build();
    return meta;
}

std::string TScrTextDoubleRangeController::GetText()
{
    if (!FDouble) return "";
    return RangeCaption(FDouble->GetRanges(), FDouble->IndexFromDouble(FDouble->GetValue()));
}

// ------------------------------------------------------------------------------------- indexes

TClass TScrTextIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextIndexController, TScrTextController>("TScrTextIndexController").Build();
    return meta;
}

void TScrTextIndexController::SetValue(TScrValue* value)
{
    if (Accepts<TScrVCustomIndex>(value)) TScrTextController::SetValue(value);
}

void TScrTextIndexController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) FIndex = dynamic_cast<TScrVCustomIndex*>(Value());
    TScrTextController::VNotify(notifications);
}

std::string TScrTextIndexController::GetText()
{
    return FIndex ? RangeCaption(FIndex->GetRanges(), FIndex->GetIndex()) : "";
}

// -------------------------------------------------------------------------------- screen modes

TClass TScrTextScreenModeController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextScreenModeController, TScrTextController>("TScrTextScreenModeController").Build();
    return meta;
}

void TScrTextScreenModeController::SetValue(TScrValue* value)
{
    if (Accepts<TScrVScreenMode>(value)) TScrTextController::SetValue(value);
}

void TScrTextScreenModeController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) FScreenMode = dynamic_cast<TScrVScreenMode*>(Value());
    TScrTextController::VNotify(notifications);
}

std::string TScrTextScreenModeController::GetText() { return FScreenMode ? FScreenMode->GetCaption() : ""; }
