/*
 * Names the saver control and the settings so that the stored description can fill the module's
 * fields, and defines the pointer through which the rest of the slideshow reaches them.
 */
#include "savers/skyvane/Main.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

// Null until the entry point passes it to CreateForm; the slideshow window and the font button use
// it without a test, so the module has to come first.
TMainForm* MainForm = nullptr;

TClass TMainForm::StaticClass()
{
    // A new setting needs a line here as well as its field, or the description has no field to
    // set.
    static const TClass meta = TClassBuilder<TMainForm, TDataModule>("TMainForm")
                                   .Property("ScrControl", &TMainForm::ScrControl)
                                   .Property("Corners", &TMainForm::Corners)
                                   .Property("PasswordDelay", &TMainForm::PasswordDelay)
                                   .Property("Mute", &TMainForm::Mute)
                                   .Property("DisableActiveConfig", &TMainForm::DisableActiveConfig)
                                   .Property("MouseThreshold", &TMainForm::MouseThreshold)
                                   .Property("Speed", &TMainForm::Speed)
                                   .Property("Font", &TMainForm::Font)
                                   .Property("Greeting", &TMainForm::Greeting)
                                   .Property("ImgSpeed", &TMainForm::ImgSpeed)
                                   .Build();
    return meta;
}

TMainForm::TMainForm(TComponent* owner) : TDataModule(owner) {}

namespace {

// Registered before the program starts, so that the saver control and the form reader find
// the class by its name.
const bool gRegistered = [] {
    RegisterClasses({TMainForm::StaticClass()});
    return true;
}();

}  // namespace
