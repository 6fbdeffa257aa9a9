/*
 * Lets an edit show and change a string, an integer, a real number, one channel of a colour or an
 * integer counted in units. GetText formats the value, IsTextValid judges typed text without
 * storing it, SetText stores it, and GetUpDown supplies the bounds and position for an up-down
 * control. Without a linked value the text is empty and SetText does nothing. The magnitude
 * controller also depends on a units controller, whose multiplier relates the number shown to the
 * integer stored, so its methods first ask Multiplier whether both links are in place.
 */
#include "runtime/controls/EditControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "runtime/controls/EditTextRules.h"
#include "runtime/controls/Magnitude.h"
#include "runtime/controls/ScrEdit.h"
#include "runtime/controls/ViewerFamilyImpl.h"
#include "runtime/controls/UnitsControllers.h"

// ------------------------------------------------------------------------ TScrEditController

template class TScrViewerFamily<TScrEditController, TScrEdit, vsRangeAndChange>;

TClass TScrEditController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditController, TScrValueViewerControllerAncestor>("TScrEditController").Build();
    return meta;
}

TScrEditController::TScrEditController(TComponent* owner) : TScrViewerFamily(owner) {}

// The answer for controllers that have no stepping range; the three arguments are left unwritten,
// so a caller must test the result before using them.
bool TScrEditController::GetUpDown(int&, int&, int&)
{
    return false;
}

// ------------------------------------------------------------------ TScrEditStringController

TClass TScrEditStringController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditStringController, TScrEditController>("TScrEditStringController").Build();
    return meta;
}

std::string TScrEditStringController::GetText()
{
    return KindValue() ? KindValue()->GetValue() : "";
}

void TScrEditStringController::SetText(const std::string& text)
{
    if (KindValue()) KindValue()->SetValue(text);
}

// ----------------------------------------------------------------- TScrEditIntegerController

TClass TScrEditIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditIntegerController, TScrEditController>("TScrEditIntegerController").Build();
    return meta;
}

bool TScrEditIntegerController::IsTextValid(const std::string& text)
{
    TScrVCustomInteger* value = KindValue();
    int n = 0;
    // The parsed number in n is not used further; only the verdict counts. Without a value there
    // are no bounds to test against, so no text is valid.
    return value && IntegerTextInRange(text, value->GetMin(), value->GetMax(), n);
}

bool TScrEditIntegerController::GetUpDown(int& min, int& max, int& position)
{
    TScrVCustomInteger* value = KindValue();
    if (!value) return false;
    min = value->GetMin();
    max = value->GetMax();
    position = value->GetValue();
    return true;
}

std::string TScrEditIntegerController::GetText()
{
    return KindValue() ? IntToStr(KindValue()->GetValue()) : "";
}

void TScrEditIntegerController::SetText(const std::string& text)
{
    int n = 0;
    // Text that does not parse leaves the value as it was. The bounds are examined in IsTextValid,
    // not here.
    if (KindValue() && TryStrToInt(text, n)) KindValue()->SetValue(n);
}

// ------------------------------------------------------------------ TScrEditDoubleController

TClass TScrEditDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrEditDoubleController, TScrEditController>("TScrEditDoubleController").Build();
    return meta;
}

bool TScrEditDoubleController::IsTextValid(const std::string& text)
{
    TScrVCustomDouble* value = KindValue();
    double x = 0.0;
    return value && RealTextInRange(text, value->GetMin(), value->GetMax(), x);
}

std::string TScrEditDoubleController::GetText()
{
    return KindValue() ? FloatToStr(KindValue()->GetValue()) : "";
}

void TScrEditDoubleController::SetText(const std::string& text)
{
    double x = 0.0;
    if (KindValue() && TryStrToFloat(text, x)) KindValue()->SetValue(x);
}

// ------------------------------------------------------------------- TScrEditColorController

TClass TScrEditColorController::StaticClass()
{
    using C = TScrEditColorController;
    // Both defaults repeat the initial state of TScrColorChannelKind, a shift of 0 and an empty
    // name, and have to follow it if it changes.
    static const TClass meta = TClassBuilder<C, TScrEditController>("TScrEditColorController")
                                   .Property("BitShift", &C::BitShift, &C::SetBitShift)
                                   .Default(0)
                                   .Property("ColorName", &C::ColorName, &C::SetColorName)
                                   .Default("")
                                   .Build();
    return meta;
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
    // Without a colour the position rests at 128, mid-range, and the method still succeeds. With
    // the colour 0x00C08040 and a BitShift of 8 the position is 0x80, also 128.
    position = ValueChannel(128);
    return true;
}

std::string TScrEditColorController::GetText()
{
    // The test for a value comes first so that an unlinked edit is empty instead of showing the
    // fallback 0, which would look like a real channel.
    return KindValue() ? IntToStr(ValueChannel(0)) : "";
}

void TScrEditColorController::SetText(const std::string& text)
{
    int n = 0;
    if (TryStrToInt(text, n)) SetValueChannel(n);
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
    // Besides the viewers its ancestor accepts, this controller can be tied to the units list box
    // controller that supplies its multiplier.
    return TScrEditIntegerController::CanControlViewer(component) ||
           dynamic_cast<TScrListBoxCustomUnitsController*>(component) != nullptr;
}

void TScrEditIntegerMagnitudeController::Notification(TComponent* component, TOperation operation)
{
    // Forgets a units controller that is being removed; from then on Multiplier fails and the edit
    // has no text or range.
    if (operation == opRemove && component != nullptr && component == FUnitsController)
        FUnitsController = nullptr;
    TScrEditIntegerController::Notification(component, operation);
}

// Success promises the callers two things: KindValue is not null, so they use it without a test of
// their own, and the multiplier has passed IsUnitMultiplier. On failure the multiplier must not be
// used.
bool TScrEditIntegerMagnitudeController::Multiplier(int& multiplier)
{
    if (!KindValue() || !FUnitsController) return false;
    multiplier = FUnitsController->GetValueMultiplier();
    return IsUnitMultiplier(multiplier);
}

bool TScrEditIntegerMagnitudeController::IsTextValid(const std::string& text)
{
    int m = 0;
    int n = 0;
    int product = 0;
    if (!Multiplier(m) || !TryStrToInt(text, n)) return false;
    // The bounds belong to the stored integer, so the product is tested and not the typed number:
    // "2" with a multiplier of 60 is judged as 120. SetText applies the same test, so the two
    // agree on what may be stored.
    return ValueOfMagnitude(n, m, KindValue()->GetMin(), KindValue()->GetMax(), product);
}

bool TScrEditIntegerMagnitudeController::GetUpDown(int& min, int& max, int& position)
{
    int m = 0;
    if (!Multiplier(m)) return false;
    // Bounds and position are all converted with the same multiplier, so that the up-down control
    // steps in the unit on display.
    min = MagnitudeOf(KindValue()->GetMin(), m);
    max = MagnitudeOf(KindValue()->GetMax(), m);
    position = MagnitudeOf(KindValue()->GetValue(), m);
    return true;
}

std::string TScrEditIntegerMagnitudeController::GetText()
{
    int m = 0;
    return Multiplier(m) ? IntToStr(MagnitudeOf(KindValue()->GetValue(), m)) : "";
}

void TScrEditIntegerMagnitudeController::SetText(const std::string& text)
{
    // Only a number whose product lies within the value's bounds is ever stored.
    int m = 0;
    int n = 0;
    int product = 0;
    if (Multiplier(m) && TryStrToInt(text, n) &&
        ValueOfMagnitude(n, m, KindValue()->GetMin(), KindValue()->GetMax(), product))
        KindValue()->SetValue(product);
}

void TScrEditIntegerMagnitudeController::ViewUnitsChanged()
{
    TScrEdit* edit = Viewer();
    if (!edit) return;
    // The bounds in the new unit go to the edit first; after that its text is read again under the
    // new multiplier. A "3" that stood for 180 at a multiplier of 60 now means 3 at a multiplier
    // of 1, and that is stored.
    edit->ValueChanged({vnRange});
    const std::string text = edit->Text();
    // Text that does not fit the value's bounds in the new unit is not stored, and the value keeps
    // its old amount.
    if (IsTextValid(text)) SetText(text);
}

void TScrEditIntegerMagnitudeController::SetUnitsController(TScrListBoxCustomUnitsController* units)
{
    if (units == FUnitsController) return;
    FUnitsController = units;
    // Asks to be told when the units controller is destroyed; Notification then clears the
    // pointer, which is not owned here.
    if (units) units->FreeNotification(this);
    // Both the range and the shown number depend on the multiplier, so both notifications are
    // needed, also when the link is removed with null.
    VNotify({vnRange, vnChange});
}

int TScrEditIntegerMagnitudeController::GetInteger()
{
    // Gives the stored integer itself, not the number shown in the chosen unit; -1 stands for no
    // value linked.
    return KindValue() ? KindValue()->GetValue() : -1;
}
