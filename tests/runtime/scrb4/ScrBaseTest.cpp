/*
 * Checks how forms built on TScrBase take up creation suggestions: mode, parent, place, size and
 * style masks, over a stored design or without one. Most tests fill a TScrFormCreateSuggestions,
 * have a form made while it is in force and then read back the form's properties or the styles of
 * its real window. The fixture's control holds the suggestions, and its trace counts requests to
 * end the run. The last test follows the nesting prefix of the trace lines.
 */
#include "runtime/scrb4/ScrBase.h"

#include <gtest/gtest.h>

#include "ScrFormsTestSupport.h"
#include "classlib/core/ClassBuilder.h"

namespace {

using scrwintest::CreateWithSuggestions;
using scrwintest::TestControl;
using scrwintest::TraceCapture;
using scrwintest::TTestDialog;
using scrwintest::TTestSaverForm;

// A dialog with a stored design (DescribedDialog.form): the suggestions go over it.
class TTestDescribedDialog : public TScrDialog {
public:
    // Leaves out the second argument of the base constructor, so the stored design is read.
    explicit TTestDescribedDialog(TComponent* owner) : TScrDialog(owner) {}
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TTestDescribedDialog, TScrDialog>("TTestDescribedDialog").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

class ScrBaseTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the forms are freed while the control
    // still exists.
    void TearDown() override
    {
        for (TForm* form : FForms) form->Free();
    }
    // Hands a form to TearDown. A form kept here must not be freed by the test as well, unless the
    // list is cleared.
    template <class T>
    T* Keep(T* form)
    {
        FForms.push_back(form);
        return form;
    }

    TraceCapture trace;
    TestControl control;
    std::vector<TForm*> FForms;
};

TScrFormCreateSuggestions DialogSuggestions(HWND parent)
{
    TScrFormCreateSuggestions s;
    s.ParentWindow = parent;
    s.BorderStyle = bsDialog;
    s.Position = poDefaultPosOnly;
    s.Mode = smCRegular;
    s.Width = 300;
    s.Height = 200;
    s.Left = 400;
    s.Top = 300;
    // Clears the top two style bits, WS_POPUP and WS_CHILD, leaving an overlapped window. The AND
    // mask removes bits and the OR mask adds them.
    s.StyleAnd = 0x3FFFFFFF;
    s.StyleOr = WS_CLIPCHILDREN;
    s.ExStyleAnd = ~static_cast<std::uint32_t>(WS_EX_DLGMODALFRAME);
    s.ExStyleOr = WS_EX_TOOLWINDOW;
    // Names the fields that are to be taken from the suggestions; with fcsCentre, Left and Top
    // mean the centre and not the corner.
    s.Valid = {fcsParent, fcsBorderStyle, fcsPosition, fcsMode, fcsSize, fcsPlace, fcsCentre, fcsStyle, fcsExStyle};
    return s;
}

TEST_F(ScrBaseTest, TakesEverySuggestionGiven)
{
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    auto* dialog = Keep(CreateWithSuggestions<TTestDialog>(TTestDialog::StaticClass(), DialogSuggestions(parent)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Mode(), smCRegular);
    EXPECT_EQ(dialog->ParentWindow(), parent);
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->Position(), poDefaultPosOnly);
    EXPECT_EQ(dialog->Width(), 300);
    EXPECT_EQ(dialog->Height(), 200);
    // Centred on (400, 300).
    EXPECT_EQ(dialog->Left(), 250);
    EXPECT_EQ(dialog->Top(), 200);
    EXPECT_EQ(dialog->StyleAnd(), 0x3FFFFFFFu);
    EXPECT_EQ(dialog->StyleOr(), static_cast<std::uint32_t>(WS_CLIPCHILDREN));
    EXPECT_EQ(dialog->ExStyleOr(), static_cast<std::uint32_t>(WS_EX_TOOLWINDOW));
    // Made later, when no suggestions are in force, the window keeps the suggested masks: it
    // is an overlapped window owned by the parent, not its child.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog->Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dialog->Handle(), GWL_EXSTYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP), 0u);
    EXPECT_NE(style & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(exStyle & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), parent);
    // Windows destroys owned windows along with their owner, so the dialog goes before its parent.
    // Clearing the list keeps TearDown from freeing it again.
    dialog->Free();
    FForms.clear();
    DestroyWindow(parent);
    EXPECT_EQ(trace.Terminations(), 0);
}

TEST_F(ScrBaseTest, StylesFromSuggestionsInForceAndAgainAfterARecreation)
{
    TScrFormCreateSuggestions s = scrwintest::SuggestMode(smCRegular);
    s.StyleAnd = ~static_cast<std::uint32_t>(WS_SYSMENU);
    s.StyleOr = WS_POPUP;
    s.ExStyleAnd = 0xFFFFFFFF;
    s.ExStyleOr = WS_EX_TOPMOST;
    s.Valid << fcsStyle << fcsExStyle;
    // Set by hand and left in force after the form is made, so that the window itself is also
    // created under them. The test above covers a window made later.
    control->Suggestions() = s;
    control->SetSuggestionsValid(true);
    TTestDialog* dialog = nullptr;
    Application->CreateForm(TTestDialog::StaticClass(), dialog);
    Keep(dialog);
    // Asking for the handle is what creates the window.
    HWND first = dialog->Handle();  // made while the suggestions are in force
    control->SetSuggestionsValid(false);
    // The first round looks at the original window, the second at the one made by RecreateWnd
    // after the suggestions were withdrawn. The masks must therefore be kept in the form.
    for (int round = 0; round < 2; ++round) {
        HWND window = dialog->Handle();
        const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
        EXPECT_EQ(style & WS_SYSMENU, 0u) << "round " << round;
        EXPECT_NE(style & WS_POPUP, 0u) << "round " << round;
        EXPECT_NE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "round " << round;
        dialog->RecreateWnd();
    }
    EXPECT_NE(dialog->Handle(), first);
}

TEST_F(ScrBaseTest, KeepsDialogsOnTheScreenButNotTheFullScreenForm)
{
    // Dialogs stay 16 pixels inside the full-screen area: first onto the left and top edges,
    // then off the right and bottom ones.
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN), cy = GetSystemMetrics(SM_CYFULLSCREEN);
    // The place x, y is the top left corner, or the middle of the dialog if centre is set.
    struct Case {
        const char* what;
        TScrMode mode;
        int x, y, width, height;
        bool centre;
        POINT expected;
    } const cases[] = {
        {"dialog centred near the bottom right", smCActive, 2000, 1500, 300, 200, true,
         {cx - 16 - 300, cy - 16 - 200}},
        {"dialog centred inside", smCActive, 400, 300, 300, 200, true, {250, 200}},
        {"dialog wider than the screen ends left of it", smCRegular, 0, 0, 2000, 200, false, {cx - 16 - 2000, 0}},
        {"dialog above the top left", smPasswordVerify, -50, -60, 300, 200, false, {0, 0}},
        {"full-screen form", smSFull, 1000, 700, 1024, 768, false, {1000, 700}},
    };
    for (const Case& c : cases) {
        TScrFormCreateSuggestions s = scrwintest::SuggestMode(c.mode);
        s.Left = c.x;
        s.Top = c.y;
        s.Width = c.width;
        s.Height = c.height;
        s.Valid << fcsPlace << fcsSize;
        if (c.centre) s.Valid << fcsCentre;
        // The cast gives both branches the common type TScrBase*, which the conditional needs.
        TScrBase* form = c.mode == smSFull
                             ? static_cast<TScrBase*>(CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(), s))
                             : CreateWithSuggestions<TTestDialog>(TTestDialog::StaticClass(), s);
        // With an area 1024 wide, the first dialog would start at 2000 - 150 = 1850 and is pulled
        // back to 1024 - 16 - 300 = 708. The one 2000 wide ends at 1024 - 16 - 2000 = -992,
        // because the right edge is applied last and wins over the left.
        EXPECT_EQ(form->Left(), c.expected.x) << c.what;
        EXPECT_EQ(form->Top(), c.expected.y) << c.what;
        form->Free();
    }
}

TEST_F(ScrBaseTest, WithoutSuggestionsTheFormIsLeftAsItIs)
{
    TTestDialog* dialog = nullptr;
    Application->CreateForm(TTestDialog::StaticClass(), dialog);
    Keep(dialog);
    EXPECT_EQ(dialog->Mode(), smNone);
    EXPECT_EQ(dialog->Width(), 320);
    EXPECT_EQ(dialog->Height(), 240);
    // An AND mask of all ones and an OR mask of zero leave a window style unchanged.
    EXPECT_EQ(dialog->StyleAnd(), 0xFFFFFFFFu);
    EXPECT_EQ(dialog->StyleOr(), 0u);
    EXPECT_EQ(dialog->ExStyleAnd(), 0xFFFFFFFFu);
    EXPECT_EQ(dialog->ExStyleOr(), 0u);
    EXPECT_EQ(trace.Terminations(), 0);
}

TEST_F(ScrBaseTest, SuggestionsGoOverTheStoredDesign)
{
    TScrFormCreateSuggestions s = scrwintest::SuggestMode(smCRegular);
    s.Width = 250;
    s.Height = 150;
    s.Position = poDesigned;
    s.Valid << fcsSize << fcsPosition;
    auto* dialog = Keep(CreateWithSuggestions<TTestDescribedDialog>(TTestDescribedDialog::StaticClass(), s));
    EXPECT_EQ(dialog->Name(), "DescribedDialog");
    EXPECT_EQ(dialog->Caption(), "Described");
    EXPECT_EQ(dialog->Width(), 250);
    EXPECT_EQ(dialog->Height(), 150);
    EXPECT_EQ(dialog->Position(), poDesigned);
    // The size, position and mode suggested above replace the designed values; what was not
    // suggested keeps the design's.
    EXPECT_EQ(dialog->Left(), 10);  // not suggested: as designed
    EXPECT_EQ(dialog->Mode(), smCRegular);
}

TEST_F(ScrBaseTest, AFormMadeBeforeTheControlEndsTheRun)
{
    // Hides the fixture's control for this test only; the pointer is put back when the test ends.
    scrb4test::Replace<TScrControl*> noControl(gScrControl, nullptr);
    TTestDescribedDialog* dialog = nullptr;
    Application->CreateForm(TTestDescribedDialog::StaticClass(), dialog);
    Keep(dialog);
    // The message carries the name from the stored design, so the design has been read by the time
    // the missing control is noticed.
    EXPECT_EQ(trace.Count("DescribedDialog form being created--but the ScrControl doesn't exist yet! You need a "
                          "ScrControl on your single main form; no other form may be auto-created."),
              1);
    EXPECT_EQ(trace.Terminations(), 1);
    // The form is still made, only without a mode.
    EXPECT_EQ(dialog->Mode(), smNone);
}

TEST_F(ScrBaseTest, TraceLinesCarryOneDotPerNestedMessage)
{
    auto* form = Keep(CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(),
                                                            scrwintest::SuggestMode(smSPConfig)));
    HWND window = form->Handle();
    // The first message sends the second, which sends WM_NULL, all before the first returns. That
    // gives depths of 0, 1 and 2, and as many dots.
    form->onUserMessage = [window](TMessage& message) {
        if (message.Msg == WM_USER + 1) SendMessageA(window, WM_USER + 2, 0, 0);
        if (message.Msg == WM_USER + 2) SendMessageA(window, WM_NULL, 0, 0);
    };
    // Leaves out the messages from the window's creation.
    trace.Mark();
    SendMessageA(window, WM_USER + 1, 0, 0);
    // Sent from outside the handler, so its line has no dot; a depth not counted back down would
    // show here.
    SendMessageA(window, WM_NULL, 0, 0);
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"smSPConfig WM_????", ".smSPConfig WM_????",
                                                        "..smSPConfig WM_NULL", "smSPConfig WM_NULL"}));
    EXPECT_EQ(form->Nesting(), "");
}

}  // namespace
