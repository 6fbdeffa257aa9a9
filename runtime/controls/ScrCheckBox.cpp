#include "runtime/controls/ScrCheckBox.h"

#include "classlib/core/ClassBuilder.h"

// ---------------------------------------------------------------------------- TScrCheckBox

TClass TScrCheckBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrCheckBox, TCustomCheckBox>("TScrCheckBox")
                                   .Property("Controller", &TScrCheckBox::Controller, &TScrCheckBox::SetController)
                                   .StoredIf(&TScrCheckBox::IsControllerStored)
                                   .Build();
    return meta;
}

void TScrCheckBox::ShowController(TValueNotifications notifications)
{
    if (notifications.Contains(vnChange)) SetChecked(FController->GetChecked());
}

void TScrCheckBox::Click()
{
    TCustomCheckBox::Click();
    PushToController([this](TScrCheckBoxController& controller) { controller.SetChecked(Checked()); });
}

// ------------------------------------------------------------------------- TScrRadioButton

TClass TScrRadioButton::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrRadioButton, TNotifyRadioButton>("TScrRadioButton")
            .Property("Controller", &TScrRadioButton::Controller, &TScrRadioButton::SetController)
            .StoredIf(&TScrRadioButton::IsControllerStored)
            // The check mark comes from the value: a stored one would only be overwritten.
            .Property("Checked", &TScrRadioButton::Checked, &TScrRadioButton::SetChecked)
            .Stored(false)
            .Build();
    return meta;
}

void TScrRadioButton::ShowController(TValueNotifications notifications)
{
    if (notifications.Contains(vnChange)) SetChecked(FController->GetChecked());
}

void TScrRadioButton::StateChanged()
{
    TNotifyRadioButton::StateChanged();
    if (!FController || FChanging || IsDesigning()) return;
    PushToController([this](TScrRadioButtonController& controller) { controller.SetChecked(Checked()); });
    // A check the value cannot take (an entry the value does not have) gives way to the
    // value's state rather than stand for nothing. An uncheck stands: it is no choice.
    if (Checked()) ValueChanged({vnChange});
}
