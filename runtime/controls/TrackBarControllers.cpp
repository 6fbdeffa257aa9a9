/*
 * Translates between a setting and the whole-number steps of a track bar. For each kind the bar
 * reads its bounds and position through the getters, and a new position comes back through
 * SetPosition. Integers, indices and screen modes pass through unscaled, while reals are converted
 * by DtoI and ItoD and colours by the inherited channel methods. The explicit instantiation
 * supplies the linking code that the header declares extern, so the control's header and
 * ViewerFamilyImpl.h have to be included here.
 */
#include "runtime/controls/TrackBarControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/RealScale.h"
#include "runtime/controls/ScrTrackBar.h"
#include "runtime/controls/ViewerFamilyImpl.h"

// -------------------------------------------------------------------- TScrTrackBarController

template class TScrViewerFamily<TScrTrackBarController, TScrTrackBar, vsRangeAndChange>;

TClass TScrTrackBarController::StaticClass()
{
    // Built on the first call and shared by later ones.
    static const TClass meta =
        TClassBuilder<TScrTrackBarController, TScrValueViewerControllerAncestor>("TScrTrackBarController").Build();
    return meta;
}

TScrTrackBarController::TScrTrackBarController(TComponent* owner) : TScrViewerFamily(owner) {}

// ------------------------------------------------------------- TScrTrackBarIntegerController

TClass TScrTrackBarIntegerController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarIntegerController, TScrTrackBarController>("TScrTrackBarIntegerController").Build();
    return meta;
}

int TScrTrackBarIntegerController::GetMin()
{
    return KindValue() ? KindValue()->GetMin() : 0;
}

int TScrTrackBarIntegerController::GetMax()
{
    return KindValue() ? KindValue()->GetMax() : 100;
}

int TScrTrackBarIntegerController::GetPosition()
{
    // The 10 lies inside the 0 to 100 that an unlinked bar gets.
    return KindValue() ? KindValue()->GetValue() : 10;
}

void TScrTrackBarIntegerController::SetPosition(int position)
{
    // No scaling is needed, because the bar's bounds are the value's own.
    if (KindValue()) KindValue()->SetValue(position);
}

// -------------------------------------------------------------- TScrTrackBarDoubleController

TClass TScrTrackBarDoubleController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarDoubleController, TScrTrackBarController>("TScrTrackBarDoubleController").Build();
    return meta;
}

int TScrTrackBarDoubleController::DtoI(double x)
{
    TScrVCustomDouble* value = KindValue();
    // The bounds are read on each call, so a changed range shifts the step of the same real: 12.5
    // is step 25 in 0 to 50, but step 50 in 0 to 25.
    return value ? RealToStep(x, value->GetMin(), value->GetMax()) : 10;
}

double TScrTrackBarDoubleController::ItoD(int position)
{
    TScrVCustomDouble* value = KindValue();
    return value ? StepToReal(position, value->GetMin(), value->GetMax()) : 0.1;
}

int TScrTrackBarDoubleController::GetPosition()
{
    return KindValue() ? DtoI(KindValue()->GetValue()) : 10;
}

void TScrTrackBarDoubleController::SetPosition(int position)
{
    // The value can only land on a step: with bounds 0 to 50 a position from 0 to 100 gives a
    // multiple of 0.5, so a finer number such as 12.3 is lost once the bar writes back.
    if (KindValue()) KindValue()->SetValue(ItoD(position));
}

// --------------------------------------------------------------- TScrTrackBarIndexController

TClass TScrTrackBarIndexController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTrackBarIndexController, TScrTrackBarController>("TScrTrackBarIndexController").Build();
    return meta;
}

int TScrTrackBarIndexController::GetMax()
{
    TScrVCustomIndex* value = KindValue();
    if (!value) return 10;
    // Entries count from 0, so four of them give a maximum of 3. An empty list and a missing one
    // both give -1, one below the minimum.
    return value->GetRanges() ? value->GetRanges()->Count() - 1 : -1;
}

int TScrTrackBarIndexController::GetPosition()
{
    return KindValue() ? KindValue()->GetIndex() : 3;
}

void TScrTrackBarIndexController::SetPosition(int position)
{
    // The position is the entry's index itself, which holds as long as GetMin stays 0.
    if (KindValue()) KindValue()->SetIndex(position);
}

// ---------------------------------------------------------- TScrTrackBarScreenModeController

TClass TScrTrackBarScreenModeController::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTrackBarScreenModeController, TScrTrackBarController>(
                                   "TScrTrackBarScreenModeController")
                                   .Build();
    return meta;
}

int TScrTrackBarScreenModeController::GetMax()
{
    // Five modes give 4, the same maximum as without a value.
    return KindValue() ? KindValue()->GetCount() - 1 : 4;
}

int TScrTrackBarScreenModeController::GetPosition()
{
    return KindValue() ? KindValue()->GetIndex() : 3;
}

void TScrTrackBarScreenModeController::SetPosition(int position)
{
    if (KindValue()) KindValue()->SetIndex(position);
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

int TScrTrackBarColorController::GetPosition()
{
    // 80 is the position without a value. Otherwise BitShift selects the channel: colour 0x204060
    // gives 96 at shift 0, 64 at 8 and 32 at 16.
    return ValueChannel(80);
}

void TScrTrackBarColorController::SetPosition(int position)
{
    SetValueChannel(position);
}
