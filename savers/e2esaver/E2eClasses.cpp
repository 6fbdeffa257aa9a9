/*
 * Gives the test saver's classes the little behaviour they have of their own: type descriptions
 * that publish no members, trace lines when the window is made and freed, and a paint that fails
 * on request.
 */
#include "E2eClasses.h"

#include <windows.h>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/Trace.h"

TClass TE2eSettings::StaticClass()
{
    static const TClass meta = TClassBuilder<TE2eSettings, TDataModule>("TE2eSettings").Build();
    return meta;
}

TClass TE2eSaverForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TE2eSaverForm, TScrForm>("TE2eSaverForm").Build();
    return meta;
}

TE2eSaverForm::TE2eSaverForm(TComponent* owner) : TScrForm(owner) { ScrDebug(tlMsg, "E2eSaverForm made"); }

TE2eSaverForm::~TE2eSaverForm() { ScrDebug(tlMsg, "E2eSaverForm freed"); }

void TE2eSaverForm::Paint()
{
    // Without a buffer the call returns the size needed, or 0 when the variable does not exist, so
    // its content does not matter. It is asked at each paint.
    if (GetEnvironmentVariableA("SKYVANE_E2E_FAILING_PAINT", nullptr, 0) != 0)
        throw EInvalidOperation("The E2E saver window cannot be painted");
    TScrForm::Paint();
}

TClass TE2eDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TE2eDialog, TScrDialog>("TE2eDialog").Build();
    return meta;
}

// Registered like the other classes, so its name is found and only the absent description makes
// building it fail.
TClass TE2eBrokenDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TE2eBrokenDialog, TScrDialog>("TE2eBrokenDialog").Build();
    return meta;
}

namespace {

// Registered before the program starts, as an application's units register theirs, so that
// the saver control finds them by name.
const bool gRegistered = [] {
    RegisterClasses({TE2eSettings::StaticClass(), TE2eSaverForm::StaticClass(), TE2eDialog::StaticClass(),
                     TE2eBrokenDialog::StaticClass()});
    return true;
}();

}  // namespace
