/*
 * Supplies the edit, the controller and the string value that the binding tests link together.
 * Typed text goes from the edit through PushToController to the controller's SetText and on to the
 * value. A change of the value comes back through VNotify to the viewer's ValueChanged, and
 * ShowController records it and copies the text. The viewer pointer in the controller and the
 * controller pointer in the edit mirror each other, so both have to change together.
 */
#include "tests/runtime/controls/BindingTestFamily.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

namespace bindingtest {

TClass TTestEditController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TTestEditController, TScrValueViewerControllerAncestor>("TTestEditController").Build();
    return meta;
}

bool TTestEditController::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TTestBoundEdit*>(component) != nullptr;
}

void TTestEditController::SetViewer(TTestBoundEdit* viewer) { BindViewer(FViewer, viewer, this); }

void TTestEditController::VNotify(TValueNotifications notifications)
{
    TScrValueController::VNotify(notifications);
    // A value linked or lost brings another range and another content, so vnLink counts as both.
    // Without this, a set holding vnLink alone would not pass the test below.
    if (notifications.Contains(vnLink)) notifications << vnRange << vnChange;
    if (FViewer && (notifications.Contains(vnRange) || notifications.Contains(vnChange)))
        FViewer->ValueChanged(notifications);
}

void TTestEditController::Notification(TComponent* component, TOperation operation)
{
    // Cleared before the base class runs, so nothing done there can reach the removed edit through
    // FViewer.
    if (operation == opRemove && component == FViewer) FViewer = nullptr;
    TScrValueController::Notification(component, operation);
}

std::string TTestEditController::GetText()
{
    // A missing value and one that is no string both fail the cast and read as empty text; SetText
    // ignores them likewise.
    auto* text = dynamic_cast<TScrVCustomString*>(Value());
    return text ? text->GetValue() : "";
}

void TTestEditController::SetText(const std::string& text)
{
    if (auto* value = dynamic_cast<TScrVCustomString*>(Value())) value->SetValue(text);
}

TClass TTestBoundEdit::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestBoundEdit, TEdit>("TTestBoundEdit")
                                   .Property("Controller", &TTestBoundEdit::Controller,
                                             &TTestBoundEdit::SetController)
                                   .StoredIf(&TTestBoundEdit::IsControllerStored)
                                   .Build();
    return meta;
}

void TTestBoundEdit::UserTypes(const std::string& text)
{
    SetText(text);
    PushToController([&](TTestEditController& controller) { controller.SetText(text); });
}

void TTestBoundEdit::ShowController(TValueNotifications notifications)
{
    Refreshes.push_back(notifications);
    // A set without vnChange, such as vnRange alone, is recorded but leaves the text as it is.
    if (notifications.Contains(vnChange)) SetText(FController->GetText());
}

void TTestBoundEdit::ControllerLost()
{
    ++Losses;
    SetText("");
}

TClass TTestString::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestString, TScrVCustomString>("TTestString").Build();
    return meta;
}

void RegisterBindingTestClasses()
{
    RegisterClasses({TTestEditController::StaticClass(), TTestBoundEdit::StaticClass(), TTestString::StaticClass()});
}

}  // namespace bindingtest
