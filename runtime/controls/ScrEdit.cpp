#include "runtime/controls/ScrEdit.h"

#include "classlib/core/ClassBuilder.h"

// -------------------------------------------------------------------------------- TScrEdit

TClass TScrEdit::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrEdit, TNotifyEdit>("TScrEdit")
                                   .Property("Controller", &TScrEdit::Controller, &TScrEdit::SetController)
                                   .StoredIf(&TScrEdit::IsControllerStored)
                                   .Build();
    return meta;
}

void TScrEdit::ShowController(TValueNotifications notifications)
{
    if (notifications.Contains(vnChange)) ShowText(FController->GetText());
    if (notifications.Contains(vnRange) || notifications.Contains(vnChange)) UpdateValidity();
}

void TScrEdit::FixUpDown(TScrUpDown* upDown)
{
    int min = 0;
    int max = 0;
    int position = 0;
    if (!upDown || !FController || !FController->GetUpDown(min, max, position)) return;
    // The position is written into this edit; it must not go back into the value.
    TScrChangingScope changing(FChanging);
    upDown->SetBoundsFromValue(min, max, position);
}

bool TScrEdit::ValidateOrChange(const std::string& text)
{
    const bool valid = TNotifyEdit::ValidateOrChange(text);
    if (valid && FController) return FController->IsTextValid(text);
    return valid;
}

void TScrEdit::ContentsChanged()
{
    TNotifyEdit::ContentsChanged();
    PushToController([this](TScrEditController& controller) { controller.SetText(Text()); });
}

// ------------------------------------------------------------------------------ TScrUpDown

TClass TScrUpDown::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrUpDown, TCustomUpDown>("TScrUpDown")
                                   .Property("Associate", &TScrUpDown::MyGetAssociate, &TScrUpDown::MySetAssociate)
                                   .Property("Thousands", &TScrUpDown::Thousands, &TScrUpDown::SetThousands)
                                   .Default(false)
                                   .Build();
    return meta;
}

TScrUpDown::TScrUpDown(TComponent* owner) : TCustomUpDown(owner)
{
    SetThousands(false);
}

void TScrUpDown::MySetAssociate(TWinControl* control)
{
    SetAssociate(nullptr);
    if (auto* edit = dynamic_cast<TScrEdit*>(control)) edit->FixUpDown(this);
    SetAssociate(control);
}

void TScrUpDown::SetBoundsFromValue(int min, int max, int position)
{
    SetMin(min);
    SetMax(max);
    SetPosition(position);
}

void TScrUpDown::CreateWnd()
{
    if (auto* edit = dynamic_cast<TScrEdit*>(Associate())) edit->FixUpDown(this);
    TCustomUpDown::CreateWnd();
}
