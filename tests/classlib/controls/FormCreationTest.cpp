// Forms and data modules built from their stored descriptions, CreateForm and the main form.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/DataModule.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/ModuleRegistry.h"

namespace {

// Handlers of several classes append here in the order they run. A test that compares the list
// clears it first, since the list outlives each test.
std::vector<std::string> gEvents;

// Described by the RCDATA resource "TResourceForm" (ResourceForm.form).
class TResourceForm : public TForm {
public:
    explicit TResourceForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Filled while the description is read: the object's name there is matched with the name given
    // to Property in StaticClass. Stays null if no such object is read.
    TTestButton* OkButton = nullptr;
    TTimer* Timer1 = nullptr;
    int Clicks = 0;

    void FormCreate(TObject*) { gEvents.push_back("OnCreate"); }
    void OkButtonClick(TObject*) { ++Clicks; }
    void Timer1Timer(TObject*) {}

protected:
    void InitializeForm() override
    {
        TForm::InitializeForm();
        // The text records whether the fields were already bound at this moment, so the test can
        // check the order of reading and initialising.
        gEvents.push_back(OkButton ? "InitializeForm with OkButton" : "InitializeForm without OkButton");
    }
};

TClass TResourceForm::StaticClass()
{
    // Built on the first call and kept, so every caller gets the same class value, even during
    // static initialisation. The strings are the names a description uses, as in OnClick =
    // OkButtonClick; a C++ rename alone does not change them.
    static const TClass meta = TClassBuilder<TResourceForm, TForm>("TResourceForm")
                                   .Property("OkButton", &TResourceForm::OkButton)
                                   .Property("Timer1", &TResourceForm::Timer1)
                                   .Method("FormCreate", &TResourceForm::FormCreate)
                                   .Method("OkButtonClick", &TResourceForm::OkButtonClick)
                                   .Method("Timer1Timer", &TResourceForm::Timer1Timer)
                                   .Build();
    return meta;
}

// A component that looks at the global form reference while the description is being read.
class TReferenceForm;
// The test passes this very variable to CreateForm, which makes its value visible to the probe
// while the form is still under construction.
TReferenceForm* gReferenceForm = nullptr;
TComponent* gSeenByProbe = nullptr;

// Its constructor runs when the reader reaches the Probe object inside the form's description,
// which is in the middle of CreateForm. That is the moment being examined.
class TReferenceProbe : public TComponent {
public:
    explicit TReferenceProbe(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

class TReferenceForm : public TForm {
public:
    explicit TReferenceForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

TReferenceProbe::TReferenceProbe(TComponent* owner) : TComponent(owner)
{
    // Only the pointer value is copied; the half-built form is not touched. The test compares it
    // with a static_cast of the same pointer, so the TComponent part must lie at the start of the
    // form object.
    gSeenByProbe = reinterpret_cast<TComponent*>(gReferenceForm);
}

TClass TReferenceProbe::StaticClass()
{
    static const TClass meta = TClassBuilder<TReferenceProbe, TComponent>("TReferenceProbe").Build();
    return meta;
}

TClass TReferenceForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TReferenceForm, TForm>("TReferenceForm").Build();
    return meta;
}

// Registered as a class but given no description at start-up. One test adds a faulty description
// for a while, another relies on there being none.
class TUndescribedForm : public TForm {
public:
    explicit TUndescribedForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

TClass TUndescribedForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TUndescribedForm, TForm>("TUndescribedForm").Build();
    return meta;
}

class TSettingsModule : public TDataModule {
public:
    explicit TSettingsModule(TComponent* owner) : TDataModule(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TTimer* Ticker = nullptr;
    void ModuleCreate(TObject*) { gEvents.push_back("module OnCreate"); }
    // Shows whether the child was still bound when OnDestroy ran, so a module that lost its
    // components too early would log the shorter text.
    void ModuleDestroy(TObject*) { gEvents.push_back(Ticker ? "module OnDestroy with Ticker" : "module OnDestroy"); }
};

TClass TSettingsModule::StaticClass()
{
    static const TClass meta = TClassBuilder<TSettingsModule, TDataModule>("TSettingsModule")
                                   .Property("Ticker", &TSettingsModule::Ticker)
                                   .Method("ModuleCreate", &TSettingsModule::ModuleCreate)
                                   .Method("ModuleDestroy", &TSettingsModule::ModuleDestroy)
                                   .Build();
    return meta;
}

class TVisibleForm : public TForm {
public:
    explicit TVisibleForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    // A form shown before its OnCreate would log the longer text and so fail the comparison in the
    // test.
    void FormCreate(TObject*) { gEvents.push_back(Showing() ? "OnCreate while showing" : "OnCreate"); }
    void FormShow(TObject*) { gEvents.push_back("OnShow"); }
};

TClass TVisibleForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TVisibleForm, TForm>("TVisibleForm")
                                   .Method("FormCreate", &TVisibleForm::FormCreate)
                                   .Method("FormShow", &TVisibleForm::FormShow)
                                   .Build();
    return meta;
}

// The initialiser runs during static initialisation, so classes and descriptions are in place
// before the tests start. A new class used in a description here needs an entry in this list too.
const bool gRegistered = [] {
    RegisterClasses({TResourceForm::StaticClass(), TReferenceProbe::StaticClass(), TReferenceForm::StaticClass(),
                     TUndescribedForm::StaticClass(), TSettingsModule::StaticClass(), TVisibleForm::StaticClass()});
    // The key is the class name, while the name before the colon becomes the instance's name, the
    // one FindModule is asked for. Nested objects become components of the form.
    RegisterFormDescription("TReferenceForm",
                            "object ReferenceForm: TReferenceForm\n"
                            "  object Probe: TReferenceProbe\n"
                            "  end\n"
                            "end\n");
    RegisterFormDescription("TSettingsModule",
                            "object SettingsModule: TSettingsModule\n"
                            "  OnCreate = ModuleCreate\n"
                            "  OnDestroy = ModuleDestroy\n"
                            "  object Ticker: TTimer\n"
                            "    Interval = 40\n"
                            "  end\n"
                            "end\n");
    // Visible comes before the event lines, so acting on it at once would show the form with
    // neither handler bound. Showing has to wait until the description is read and OnCreate has
    // run.
    RegisterFormDescription("TVisibleForm",
                            "object VisibleForm: TVisibleForm\n"
                            "  Visible = True\n"
                            "  BorderStyle = bsNone\n"
                            "  OnCreate = FormCreate\n"
                            "  OnShow = FormShow\n"
                            "end\n");
    return true;
}();

}  // namespace

TEST(FormCreation, ReadsItsResourceBindsFieldsAndEventsThenRunsInitializeAndOnCreate)
{
    gEvents.clear();
    TResourceForm* form = nullptr;
    // The class value selects what is built and the reference receives it. TResourceForm has no
    // text registered above, so its description comes from the resource.
    Application->CreateForm(TResourceForm::StaticClass(), form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "ResourceForm");
    EXPECT_EQ(form->Caption(), "From a resource");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->Color(), clNavy);
    EXPECT_EQ(form->Left(), 30);
    EXPECT_EQ(form->Width(), 300);
    ASSERT_NE(form->OkButton, nullptr);
    EXPECT_EQ(form->OkButton->Parent(), form);
    EXPECT_EQ(form->OkButton->Caption(), "&OK");
    EXPECT_TRUE(form->OkButton->Default);
    ASSERT_NE(form->Timer1, nullptr);
    EXPECT_EQ(form->Timer1->Interval(), 250u);
    EXPECT_FALSE(form->Timer1->Enabled());
    // InitializeForm already sees the bound button and OnCreate follows it, so code in either
    // place can use the components.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"InitializeForm with OkButton", "OnCreate"}));
    EXPECT_FALSE(form->Visible());

    form->OkButton->Click();
    EXPECT_EQ(form->Clicks, 1) << "OnClick = OkButtonClick bound to the published method";
    // OkButtonClick only counts, so mrOk does not come from the handler but from the click on the
    // button itself.
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(FindModule("ResourceForm"), form);
    // Freeing must also take the form out of the module lookup, or FindModule would hand out a
    // dangling pointer.
    form->Free();
    EXPECT_EQ(FindModule("ResourceForm"), nullptr);
}

TEST(FormCreation, TheReferenceIsSetBeforeTheDescriptionIsRead)
{
    // Both globals start null, so a match afterwards can only stem from this creation.
    gSeenByProbe = nullptr;
    gReferenceForm = nullptr;
    Application->CreateForm(TReferenceForm::StaticClass(), gReferenceForm);
    ASSERT_NE(gReferenceForm, nullptr);
    // The probe ran during reading, so equality means the reference was assigned before the reader
    // started, and components may use the global form variable while they load.
    EXPECT_EQ(gSeenByProbe, static_cast<TComponent*>(gReferenceForm));
    FreeAndNil(gReferenceForm);
}

TEST(FormCreation, AFailedCreationLeavesTheReferenceNullAndNothingBehind)
{
    // The unknown property sits in a child object, so reading breaks off below the form's own
    // level, and the clean-up has to cover more than the form alone.
    RegisterFormDescription("TUndescribedForm",
                            "object Broken: TUndescribedForm\n"
                            "  object Button: TTestButton\n"
                            "    NoSuchProperty = 1\n"
                            "  end\n"
                            "end\n");
    // The three counts are taken beforehand and compared afterwards, since forms, windows and
    // components of others may exist at this point. Equal counts mean that the failed form left
    // nothing registered, open or owned.
    const int forms = Screen->FormCount();
    const int windows = LiveControlWindowCount();
    const int owned = Application->ComponentCount();
    // A non-null marker that is never dereferenced. Starting from null would prove nothing; this
    // way the null below shows that CreateForm cleared the reference itself.
    TUndescribedForm* form = reinterpret_cast<TUndescribedForm*>(1);
    EXPECT_THROW(Application->CreateForm(TUndescribedForm::StaticClass(), form), EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_EQ(LiveControlWindowCount(), windows);
    EXPECT_EQ(Application->ComponentCount(), owned);
    // Removed again so that the class is once more without a description, which the next test
    // depends on.
    UnregisterFormDescription("TUndescribedForm");
}

TEST(FormCreation, AFormClassWithoutDescriptionIsReportedByName)
{
    TUndescribedForm* form = nullptr;
    // Caught by hand because the message is checked as well as the type; FAIL covers the case that
    // nothing is thrown.
    try {
        Application->CreateForm(TUndescribedForm::StaticClass(), form);
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TUndescribedForm not found");
    }
    EXPECT_EQ(form, nullptr);

    // TForm itself needs none.
    TForm* plain = nullptr;
    // The rule applies to derived classes: a plain TForm is created empty, with no components and
    // no exception.
    Application->CreateForm(TForm::StaticClass(), plain);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ComponentCount(), 0);
    plain->Free();
}

TEST(FormCreation, CreateNewMakesAnEmptyHiddenForm)
{
    // The second argument selects the constructor that reads no description, so the form starts
    // with default values and may be shown directly, unlike one built with the owner alone.
    auto* form = new TRecordingForm(Application, 0);
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_FALSE(form->Visible());
    // Must be asked before anything calls Handle(), which makes the window on demand.
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->BorderStyle(), bsSizeable);
    form->Show();
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    form->Free();
}

TEST(FormCreation, AFormBuiltWithNewInsteadOfThroughItsClassIsReportedWhenShown)
{
    // With the owner alone, plain new runs the constructors but does not read the description, so
    // OkButton and Timer1 would be null. Show refuses such a form, and the message names both the
    // class and the call to use.
    auto* form = new TResourceForm(Application);
    try {
        form->Show();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_NE(e.Message().find("TResourceForm"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("CreateForm"), std::string::npos) << e.Message();
    }
    // The refused Show leaves the object intact, so it is still the test's to free.
    form->Free();
}

TEST(FormCreation, AVisibleDescriptionShowsTheFormAfterOnCreate)
{
    gEvents.clear();
    TVisibleForm* form = nullptr;
    Application->CreateForm(TVisibleForm::StaticClass(), form);
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    // The plain OnCreate entry proves that the form was not yet showing then; OnShow comes second,
    // although Visible was read first.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"OnCreate", "OnShow"}));
    form->Free();
}

TEST(FormCreation, DataModulesAreReadFromTheirDescriptionAndAreNoMainForm)
{
    gEvents.clear();
    // A separate application, so that which form is main is decided here.
    auto* application = new TApplication(nullptr);
    TSettingsModule* module = nullptr;
    application->CreateForm(TSettingsModule::StaticClass(), module);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->Ticker, nullptr);
    EXPECT_EQ(module->Ticker->Interval(), 40u);
    // The module was created first, yet it does not take the place of the main form, so a program
    // may create its data modules ahead of its forms.
    EXPECT_EQ(application->MainForm(), nullptr);
    // The newest module is the last one. The count is tested first so that an empty list gives
    // null and not index -1.
    EXPECT_EQ(Screen->DataModuleCount() > 0 ? Screen->DataModules(Screen->DataModuleCount() - 1) : nullptr, module);
    EXPECT_EQ(FindModule("SettingsModule"), module);

    TForm* first = nullptr;
    TForm* second = nullptr;
    application->CreateForm(TForm::StaticClass(), first);
    application->CreateForm(TForm::StaticClass(), second);
    // The first form created through an application becomes its main form, and the second does not
    // replace it.
    EXPECT_EQ(application->MainForm(), first);
    EXPECT_TRUE(first->HandleAllocated()) << "the main form gets its window at once";

    // The module and both forms are owned by this application and go with it, so they are not
    // freed singly. The module's OnDestroy still finds Ticker.
    application->Free();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"module OnCreate", "module OnDestroy with Ticker"}));
    EXPECT_EQ(FindModule("SettingsModule"), nullptr);
}

TEST(FormCreation, CreateFormChecksTheClassAgainstTheReference)
{
    TCustomForm* form = nullptr;
    // The class must fit the type of the reference: a data module is no TCustomForm. A null class
    // is refused with the same exception.
    EXPECT_THROW(Application->CreateForm(TSettingsModule::StaticClass(), form), EInvalidOperation);
    EXPECT_THROW(Application->CreateForm(nullptr, form), EInvalidOperation);
}
