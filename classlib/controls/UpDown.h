#pragma once
// TCustomUpDown and TUpDown: the system's up-down control ("msctls_updown32"), subclassed,
// usually beside an edit (its Associate) that shows the position as a number.
//
// Min, Max and Position are 16-bit signed numbers, as the window keeps them (values beyond
// are cut to -32768..32767). While an Associate is attached, setting Position (and making the
// window) writes the number into it, and reading Position reads the number from it. Attaching an associate from
// the program puts the up-down beside it (AlignButton says on which side) at its height; a
// form description keeps the places it gives.

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/WinControl.h"

enum TUDAlignButton : std::uint8_t { udLeft, udRight };
template <>
struct TTypeInfoOf<TUDAlignButton> {
    static const TTypeInfo* Get() { return EnumerationType<TUDAlignButton>("TUDAlignButton", {"udLeft", "udRight"}); }
};

enum TUDOrientation : std::uint8_t { udHorizontal, udVertical };
template <>
struct TTypeInfoOf<TUDOrientation> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TUDOrientation>("TUDOrientation", {"udHorizontal", "udVertical"});
    }
};

enum TUDBtnType : std::uint8_t { btNext, btPrev };
class TObject;
using TUDClickEvent = TEvent<void(TObject* Sender, TUDBtnType Button)>;
// Asked before the position moves; AllowChange false keeps it.
using TUDChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TCustomUpDown : public TWinControl {
public:
    explicit TCustomUpDown(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* value);
    short Min() const { return FMin; }
    void SetMin(int value);
    short Max() const { return FMax; }
    void SetMax(int value);
    short Position();
    void SetPosition(int value);
    // Positions one click moves.
    int Increment() const { return FIncrement; }
    void SetIncrement(int value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    // Past Max the position starts again at Min (and the other way round).
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);
    // The arrow keys in the associate move the position.
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value);
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton value);
    // Thousands separators in the associate's number.
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);

    void Notification(TComponent* component, TOperation operation) override;

    // Hides the OnClick of other controls: an up-down says which arrow was clicked.
    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    virtual bool CanChange();
    virtual void Click(TUDBtnType button);

private:
    void AttachBuddy();
    void PlaceBesideAssociate();

    TWinControl* FAssociate = nullptr;
    short FMin = 0;
    short FMax = 100;
    short FPosition = 0;
    int FIncrement = 1;
    TUDOrientation FOrientation = udVertical;
    bool FWrap = false;
    bool FArrowKeys = true;
    TUDAlignButton FAlignButton = udRight;
    bool FThousands = true;
    int FLastDelta = 0;
};

class TUpDown : public TCustomUpDown {
public:
    explicit TUpDown(TComponent* owner) : TCustomUpDown(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
