// The windows of controls: creation through CreateParams, subclassed standard controls,
// foreign parent windows, re-creation, alignment, tab order, mouse and cursor.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

namespace {

// The buffer starts zeroed, so a failed call gives an empty string; a name longer than 63
// characters would be cut.
std::string WindowClassName(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

class TBadSubclass : public TWinControl {
public:
    explicit TBadSubclass(TComponent* owner) : TWinControl(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    void CreateParams(TCreateParams& params) override
    {
        // The base class fills in the usual parameters first. Then a system class that is not
        // registered is named as the one to build on, so creating the window must fail while the
        // object itself is sound.
        TWinControl::CreateParams(params);
        CreateSubClass(params, "NoSuchWindowClass");
    }
};

TClass TBadSubclass::StaticClass()
{
    // Built on the first call and kept, so each later call returns the same class description.
    static const TClass meta = TClassBuilder<TBadSubclass, TWinControl>("TBadSubclass").Build();
    return meta;
}

// A window of "another program": a plain Win32 window no control knows.
class TForeignWindow {
public:
    TForeignWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ForeignHost";
        // The result is not checked: a repeated registration fails, but the class is then already
        // there for CreateWindowExA.
        RegisterClassA(&wc);
        Window = CreateWindowExA(0, "ForeignHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~TForeignWindow()
    {
        // A test may have destroyed the window already, to play the other program closing it.
        if (IsWindow(Window)) DestroyWindow(Window);
    }
    HWND Window;
};

class TCounter : public TObject {
public:
    int Clicks = 0;
    // The value -1 means no press yet, which a press at the corner (0, 0) could not be mistaken
    // for.
    int DownX = -1, DownY = -1;
    void Click(TObject*) { ++Clicks; }
    void Down(TObject*, TMouseButton, TShiftState, int x, int y)
    {
        DownX = x;
        DownY = y;
    }
};

}  // namespace

TEST(Window, IsMadeOnDemandWithAClassNamedAfterTheControl)
{
    auto* form = new TForm(Application, 0);
    auto* recorder = new TRecorder(form);
    recorder->SetParent(form);
    // Setting a parent only links the objects; neither has a window until a handle is asked for.
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(recorder->HandleAllocated());
    HWND window = recorder->Handle();
    EXPECT_TRUE(form->HandleAllocated()) << "the parent's window comes first";
    EXPECT_EQ(GetParent(window), form->Handle());
    EXPECT_EQ(WindowClassName(window), "TRecorder");
    EXPECT_EQ(FindControl(window), recorder);
    // A form is a top-level window, so its tie to the application is the owner relation and not a
    // parent, and WS_CHILD must be absent.
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application->Handle()) << "forms belong to the application";
    EXPECT_FALSE(GetWindowLongA(form->Handle(), GWL_STYLE) & WS_CHILD);
    form->Free();
    // Freeing the form also ends the windows of the controls in it.
    EXPECT_FALSE(IsWindow(window));
}

TEST(Window, ASubclassedStandardControlKeepsItsOwnBehaviour)
{
    auto* form = new TForm(Application, 0);
    auto* button = new TTestButton(form);
    button->SetParent(form);
    // Set while there is no window, so the caption must be handed over when the window is made. It
    // is read back through Win32 below, not from the control.
    button->SetCaption("Press");
    EXPECT_EQ(WindowClassName(button->Handle()), "TTestButton");
    // The default window procedure answers this message with 0, so the button bit can only come
    // from the BUTTON class behind the control.
    EXPECT_NE(button->Perform(WM_GETDLGCODE) & DLGC_BUTTON, 0) << "DefaultHandler is the system BUTTON procedure";
    char text[16] = {};
    GetWindowTextA(button->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Press");
    button->SetCaption("Again");
    EXPECT_EQ(button->Caption(), "Again");
    form->Free();
}

TEST(Window, MisuseIsReportedByName)
{
    auto* orphan = new TRecorder(nullptr);
    orphan->SetName("Orphan");
    // A try block instead of EXPECT_THROW, because the text of the message is checked too.
    try {
        orphan->Handle();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control 'Orphan' has no parent window");
    }
    orphan->Free();

    auto* form = new TForm(Application, 0);
    auto* bad = new TBadSubclass(form);
    bad->SetParent(form);
    try {
        bad->Handle();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        // The message must name both the missing system class and the control class that asked for
        // it; the exact wording is left open.
        EXPECT_NE(e.Message().find("NoSuchWindowClass"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("TBadSubclass"), std::string::npos) << e.Message();
    }
    auto* child = new TRecorder(form);
    child->SetParent(form);
    // The child already lives in the form, so accepting it as the form's parent would close a loop
    // of parents.
    EXPECT_THROW(form->SetParent(child), EInvalidOperation) << "a control inside the form";
    form->Free();
}

TEST(Window, AFormCanLiveInAForeignWindowAndSurviveItsEnd)
{
    TForeignWindow host;
    auto* form = new TForm(Application, 0);
    form->SetBorderStyle(bsNone);
    // The parent is a bare window handle with no control behind it, so the form has to become a
    // child window there by style.
    form->SetParentWindow(host.Window);
    form->SetBounds(0, 0, 100, 80);
    form->Show();
    HWND window = form->Handle();
    EXPECT_EQ(GetParent(window), host.Window);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(IsWindowVisible(window));

    // Counted while the form's window still exists. Destroying the host takes its child windows
    // along, so the count must fall by exactly one.
    const int windows = LiveControlWindowCount();
    DestroyWindow(host.Window);  // the other program closes its window
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(form->Showing());
    EXPECT_EQ(LiveControlWindowCount(), windows - 1);
    // Only the window is gone; the form object has survived and is freed as usual.
    form->Free();
}

TEST(Window, RecreateWndKeepsTextBoundsChildrenAndShowing)
{
    TForm* form = NewShownForm();
    auto* recorder = new TRecorder(form);
    recorder->SetBounds(5, 6, 50, 30);
    recorder->SetParent(form);
    auto* inner = new TTestButton(form);
    // Placed inside the recorder and not the form, so the re-creation has to reach a second level
    // of children.
    inner->SetParent(recorder);
    HWND oldForm = form->Handle();
    // Written into the window behind the control's back, so the caption survives only if the text
    // is fetched from the old window before it is destroyed.
    SetWindowTextA(form->Handle(), "typed into the window");
    form->RecreateWnd();
    EXPECT_NE(form->Handle(), oldForm);
    EXPECT_FALSE(IsWindow(oldForm));
    EXPECT_EQ(form->Caption(), "typed into the window");
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(IsWindowVisible(recorder->Handle()));
    EXPECT_EQ(GetParent(inner->Handle()), recorder->Handle());
    RECT r;
    GetWindowRect(recorder->Handle(), &r);
    // GetWindowRect answers in screen coordinates. Mapping both corners into the form's client
    // area makes the result comparable with the bounds set above.
    MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom - r.top, 30);
    form->Free();
}

TEST(Window, AlignedControlsShareTheClientAreaAndFollowItsSize)
{
    TForm* form = NewShownForm(200, 150);
    // Alignment is set before the parent, so each control takes its place when it joins the form;
    // the size of 10 given to the client control is therefore meaningless.
    auto make = [&](TAlign align, int size) {
        auto* c = new TRecorder(form);
        c->SetBounds(0, 0, size, size);
        c->SetAlign(align);
        c->SetParent(form);
        return c;
    };
    TRecorder* top = make(alTop, 20);
    TRecorder* bottom = make(alBottom, 30);
    TRecorder* left = make(alLeft, 40);
    TRecorder* client = make(alClient, 10);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 120, 200, 150));
    // Top and bottom take the full width first, leaving y 20 to 120. The left control gets 40 of
    // that strip, and the client control gets the rest, from x 40 to 200.
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 40, 120));
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, 200, 120));

    form->SetBounds(50, 50, 300, 250);
    // The fixed strips keep their sizes: 250 less the bottom 30 gives 220, and the right edge
    // follows the new width of 300.
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, 300, 220));
    bottom->Hide();
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, 300, 250)) << "a hidden control takes no room";
    form->Free();
}

TEST(Window, TabOrderFromADescriptionDecidesTheFocusOrder)
{
    // The objects are listed in another order than their TabOrder values, so the focus order
    // cannot come from the order of creation by chance.
    RegisterFormDescription("TRecordingForm",
                            "object TabForm: TRecordingForm\n"
                            "  object First: TRecorder\n"
                            "    TabOrder = 2\n"
                            "  end\n"
                            "  object Second: TRecorder\n"
                            "    TabOrder = 0\n"
                            "  end\n"
                            "  object Third: TRecorder\n"
                            "    TabOrder = 1\n"
                            "    TabStop = False\n"
                            "  end\n"
                            "end\n");
    TRecordingForm* form = nullptr;
    Application->CreateForm(TRecordingForm::StaticClass(), form);
    // Removed as soon as the form has been made, so the description does not affect later tests
    // that use the same class.
    UnregisterFormDescription("TRecordingForm");
    auto* first = static_cast<TWinControl*>(form->FindComponent("First"));
    auto* second = static_cast<TWinControl*>(form->FindComponent("Second"));
    auto* third = static_cast<TWinControl*>(form->FindComponent("Third"));
    EXPECT_EQ(second->TabOrder(), 0);
    EXPECT_EQ(third->TabOrder(), 1);
    EXPECT_EQ(first->TabOrder(), 2);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), second);
    EXPECT_EQ(form->FindNextControl(second, true, true, false), first) << "Third is no tab stop";
    EXPECT_EQ(form->FindNextControl(first, true, true, false), second) << "wraps around";
    // The second argument is the direction. Going back from the first stop wraps to the last one,
    // again passing over Third.
    EXPECT_EQ(form->FindNextControl(second, false, true, false), first);
    // Taking a place that is in use pushes the others back instead of leaving two controls with
    // the same number.
    first->SetTabOrder(0);
    EXPECT_EQ(second->TabOrder(), 1);
    form->Free();
}

TEST(Window, MouseInputReachesGraphicControlsInTheirOwnCoordinates)
{
    TForm* form = NewShownForm(200, 150);
    auto* block = new TBlock(form);
    block->SetBounds(50, 40, 30, 30);
    block->SetParent(form);
    TCounter counter;
    block->OnClick = TNotifyEvent(&counter, &TCounter::Click);
    block->OnMouseDown = TMouseEvent(&counter, &TCounter::Down);
    // The message goes to the form, since a graphic control has no window. The block starts at
    // (50, 40), so (55, 47) reaches it as (5, 7).
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 47));
    EXPECT_EQ(counter.DownX, 5);
    EXPECT_EQ(counter.DownY, 7);
    EXPECT_TRUE(block->MouseCapture());
    // Released outside: the capture still brings it to the block, but it is no click.
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 120));
    // The capture ends with the release even though no click was counted.
    EXPECT_EQ(counter.Clicks, 0);
    EXPECT_FALSE(block->MouseCapture());
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 60));
    // Pressed and released inside the block, which spans x 50 to 79 and y 40 to 69, so this pair
    // does make a click.
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(61, 61));
    EXPECT_EQ(counter.Clicks, 1);
    form->Free();
}

TEST(Window, TheCursorOfTheControlUnderThePointerIsShown)
{
    TForm* form = NewShownForm(200, 150);
    auto* recorder = new TRecorder(form);
    recorder->SetParent(form);
    recorder->SetCursor(crHandPoint);
    // Clears the cursor first, so the check below cannot pass on one left over from earlier.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageA(recorder->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(recorder->Handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
    // The result 1 above says the message was handled, which keeps the system from setting a
    // cursor of its own afterwards.
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint));

    Screen->SetCursor(crHourGlass);
    SendMessageA(recorder->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(recorder->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass)) << "the screen's cursor wins";
    // Screen is shared by the whole program, so the hourglass has to be taken back for the tests
    // that follow.
    Screen->SetCursor(crDefault);
    form->Free();
}

TEST(Window, AWindowedControlDeletedDirectlyLeavesItsParentsLists)
{
    TForm* form = NewShownForm();
    auto* first = new TWinControl(form);
    first->SetParent(form);
    auto* second = new TWinControl(form);
    second->SetParent(form);
    // Makes the window too, so the deletion has to cope with a live window and not only with the
    // lists.
    second->Handle();
    delete second;  // misuse: the parent must not keep a pointer to it
    EXPECT_EQ(form->ControlCount(), 1);
    std::vector<TWinControl*> tabOrder;
    // The tab order is asked for separately from the control count, so that a stale pointer in
    // either place would show.
    form->GetTabOrderList(tabOrder);
    EXPECT_EQ(tabOrder, std::vector<TWinControl*>{first});
    form->Free();
}

TEST(Window, AControlCanTakeTheFocusOnlyWhileItsFormCan)
{
    TForm* form = NewShownForm();
    auto* panel = new TWinControl(form);
    panel->SetParent(form);
    auto* control = new TWinControl(form);
    control->SetParent(panel);
    control->SetTabStop(true);
    EXPECT_TRUE(control->CanFocus());

    form->Hide();
    EXPECT_FALSE(control->CanFocus()) << "on a hidden form";
    EXPECT_TRUE(control->CanFocusInForm());
    form->SetActiveControl(control);  // a hidden form still takes the control it focuses once shown
    EXPECT_EQ(form->ActiveControl(), control);
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), control) << "the tab order ignores the form's state";
    form->Show();
    form->SetEnabled(false);
    EXPECT_FALSE(control->CanFocus()) << "on a disabled form";
    form->SetEnabled(true);
    EXPECT_TRUE(control->CanFocus());

    panel->SetVisible(false);
    EXPECT_FALSE(control->CanFocus()) << "inside a hidden parent";
    EXPECT_FALSE(control->CanFocusInForm());
    panel->SetVisible(true);
    control->SetEnabled(false);
    EXPECT_FALSE(control->CanFocus());
    form->Free();
}

TEST(Window, TheActiveControlOfAFormIsForgottenHoweverItEnds)
{
    TForm* form = NewShownForm();
    auto* keeper = new TComponent(nullptr);  // owns the controls; the form only parents them
    // Both ways of ending a control are tried on the same form, so the second round also shows
    // that the first left the form usable.
    for (bool deletedDirectly : {false, true}) {
        auto* control = new TWinControl(keeper);
        control->SetParent(form);
        control->SetTabStop(true);
        form->SetActiveControl(control);
        ASSERT_EQ(form->ActiveControl(), control);
        if (deletedDirectly)
            delete control;  // misuse, which skips the parent's own clean-up
        else
            control->Free();
        EXPECT_EQ(form->ActiveControl(), nullptr) << (deletedDirectly ? "deleted" : "freed");
    }
    keeper->Free();
    form->Free();
}
