#include "runtime/controls/ScrEdit.h"

#include <commctrl.h>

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
    // Only the rules may have changed: judged again, the text is still not the user's change
    // (reported at OK, it would store a shown magnitude cut to whole units).
    if (notifications.Contains(vnRange) || notifications.Contains(vnChange)) Revalidate();
}

void TScrEdit::FixUpDown(TScrUpDown* upDown)
{
    int min = 0;
    int max = 0;
    int position = 0;
    if (!upDown || !FController || !FController->GetUpDown(min, max, position)) return;
    TakeUpDownWrite([&] { upDown->SetBoundsFromValue(min, max, position); });
}

void TScrEdit::TakeUpDownWrite(const std::function<void()>& write)
{
    // The up-down writes its position into this edit; that is the program's text, which must
    // neither go back into the value now nor later, when the focus leaves or the dialog ends.
    TScrChangingScope changing(FChanging);
    WriteAsProgram(write);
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
                                   .Property("Max", &TScrUpDown::Max, &TScrUpDown::SetMax)
                                   .Default(100)
                                   .Property("Min", &TScrUpDown::Min, &TScrUpDown::SetMin)
                                   .Default(0)
                                   .Property("Position", &TScrUpDown::Position, &TScrUpDown::SetPosition)
                                   .Default(0)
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

void TScrUpDown::SetMin(int value)
{
    FMin = value;
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE32, FMin, FMax);
}

void TScrUpDown::SetMax(int value)
{
    FMax = value;
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE32, FMin, FMax);
}

int TScrUpDown::Position()
{
    if (!HandleAllocated()) return FPosition;
    BOOL failed = FALSE;
    return static_cast<int>(SendMessageA(Handle(), UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
}

void TScrUpDown::SetPosition(int value)
{
    FPosition = value;
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETPOS32, 0, FPosition);
}

void TScrUpDown::ApplyRangeAndPosition()
{
    SendMessageA(Handle(), UDM_SETRANGE32, FMin, FMax);
    SendMessageA(Handle(), UDM_SETPOS32, 0, FPosition);
}

void TScrUpDown::CreateWnd()
{
    auto* edit = dynamic_cast<TScrEdit*>(Associate());
    if (!edit) {
        TCustomUpDown::CreateWnd();
        ApplyRangeAndPosition();
        return;
    }
    edit->FixUpDown(this);
    // The new window shows its position in the edit at once.
    edit->TakeUpDownWrite([this] {
        TCustomUpDown::CreateWnd();
        ApplyRangeAndPosition();
    });
}

void TScrUpDown::DestroyWnd()
{
    FPosition = Position();  // kept for the next window
    TCustomUpDown::DestroyWnd();
}
