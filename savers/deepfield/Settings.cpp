/*
 * Publishes the star field's five settings by name and registers their module together with the
 * saver window, whose steps read the values through the Settings pointer.
 */
#include "Deepfield.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

// Null until the module is created; the window's Step uses it without a test, so the module must
// exist before the first timer tick.
TDeepfieldSettings* Settings = nullptr;

TClass TDeepfieldSettings::StaticClass()
{
    // Built on the first call, which the registration below makes before WinMain.
    static const TClass meta = TClassBuilder<TDeepfieldSettings, TDataModule>("TDeepfieldSettings")
                                   .Property("StarCount", &TDeepfieldSettings::StarCount)
                                   .Property("Speed", &TDeepfieldSettings::Speed)
                                   .Property("StarColor", &TDeepfieldSettings::StarColor)
                                   .Property("Trails", &TDeepfieldSettings::Trails)
                                   .Property("StarShape", &TDeepfieldSettings::StarShape)
                                   .Build();
    return meta;
}

// Registered before the program starts: the saver control and the form reader find them by name.
static const bool gRegistered =
    (RegisterClasses({TDeepfieldSettings::StaticClass(), TDeepfieldForm::StaticClass()}), true);
