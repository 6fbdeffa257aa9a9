/*
 * Shows a settings value as text in another control, the viewer, through that control's string
 * property. A notification reaches VNotify, which asks the virtual GetText for the text and writes
 * it to the property TextViewerProperty finds. The derived controllers differ only in GetText:
 * some convert the value itself, others show the caption of the range it falls in. Text goes one
 * way only; nothing here reads the viewer back into the value. The viewer is not owned, so
 * Notification drops the pointer when it is removed.
 */
#include "runtime/controls/TextControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/PropertyAccess.h"

namespace {

const TPropInfo* StringProperty(const TComponent* component, const char* name)
{
    // A property of the right name but another kind counts as missing, because SetStrProp needs a
    // string property.
    const TPropInfo* prop = GetPropInfo(component, name);
    return prop && prop->Kind() == tkString ? prop : nullptr;
}

// The caption of range `index`; "" for -1 (no range) or an index the ranges do not have.
std::string RangeCaption(TScrVRanges* ranges, int index)
{
    if (!ranges || index < 0 || index >= ranges->Count()) return "";
    // An entry that is not a TScrVRange has no caption to show and gives empty text.
    auto* range = dynamic_cast<TScrVRange*>(ranges->Items(index));
    return range ? range->Caption() : "";
}

}  // namespace

const TPropInfo* TextViewerProperty(const TComponent* component)
{
    // Caption wins when a component has both properties. If its Caption is not a string, the
    // result is null and Text is not tried. Null also means the component cannot be a viewer.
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
    // A control without a usable property is refused and the present viewer stays; null is
    // accepted and detaches it.
    if (viewer && !CanControlViewer(viewer)) return;
    FViewer = viewer;
    // Asks to be told when the viewer is freed; without this FViewer could be left pointing at a
    // freed control.
    if (viewer) viewer->FreeNotification(this);
    // Shows the text in the new viewer at once instead of waiting for the value's next change. The
    // old viewer keeps the text it last had.
    VNotify({vnChange});
}

void TScrTextController::VNotify(TValueNotifications notifications)
{
    TScrValueController::VNotify(notifications);
    // A new link means another value may be behind the text, so {vnLink} is treated as {vnLink,
    // vnChange}. The base has already been given the set as it came.
    if (notifications.Contains(vnLink)) notifications << vnChange;
    if (!notifications.Contains(vnChange) || !FViewer) return;
    // The property is looked up at each write from the viewer itself, so no property pointer has
    // to be kept in step with FViewer.
    if (const TPropInfo* prop = TextViewerProperty(FViewer)) SetStrProp(FViewer, *prop, GetText());
}

void TScrTextController::Notification(TComponent* component, TOperation operation)
{
    // The comparison matters because removals of other components arrive here too, including a
    // former viewer's, and must not clear the present one.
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

// Without a value the text is empty, which also clears what the viewer showed before; the other
// GetText methods keep the same rule.
std::string TScrTextStringController::GetText() { return KindValue() ? KindValue()->GetValue() : ""; }

// ------------------------------------------------------------------------------------ integers

TClass TScrTextIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextIntegerController, TScrTextController>("TScrTextIntegerController").Build();
    return meta;
}

std::string TScrTextIntegerController::GetText() { return KindValue() ? IntToStr(KindValue()->GetValue()) : ""; }

TClass TScrTextIntegerRangeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTextIntegerRangeController, TScrTextIntegerController>(
                                   "TScrTextIntegerRangeController")
                                   .Build();
    return meta;
}

std::string TScrTextIntegerRangeController::GetText()
{
    // The number is first turned into a range index, and RangeCaption turns that into text. With
    // three ranges the indexes 0 to 2 have captions; -1 or 3 gives empty text.
    TScrVCustomInteger* value = KindValue();
    return value ? RangeCaption(value->GetRanges(), value->IndexFromInteger(value->GetValue())) : "";
}

// --------------------------------------------------------------------------------------- reals

TClass TScrTextDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextDoubleController, TScrTextController>("TScrTextDoubleController").Build();
    return meta;
}

std::string TScrTextDoubleController::GetText() { return KindValue() ? FloatToStr(KindValue()->GetValue()) : ""; }

TClass TScrTextDoubleRangeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTextDoubleRangeController, TScrTextDoubleController>(
                                   "TScrTextDoubleRangeController")
                                   .Build();
    return meta;
}

std::string TScrTextDoubleRangeController::GetText()
{
    // Works as the integer version does, with the value's own lookup for reals choosing the range.
    TScrVCustomDouble* value = KindValue();
    return value ? RangeCaption(value->GetRanges(), value->IndexFromDouble(value->GetValue())) : "";
}

// ------------------------------------------------------------------------------------- indexes

TClass TScrTextIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextIndexController, TScrTextController>("TScrTextIndexController").Build();
    return meta;
}

std::string TScrTextIndexController::GetText()
{
    // The value already holds an index, so no lookup from a number is needed; RangeCaption still
    // checks its bounds.
    return KindValue() ? RangeCaption(KindValue()->GetRanges(), KindValue()->GetIndex()) : "";
}

// -------------------------------------------------------------------------------- screen modes

TClass TScrTextScreenModeController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextScreenModeController, TScrTextController>("TScrTextScreenModeController").Build();
    return meta;
}

// The value supplies its own caption, so no ranges are consulted here.
std::string TScrTextScreenModeController::GetText() { return KindValue() ? KindValue()->GetCaption() : ""; }
