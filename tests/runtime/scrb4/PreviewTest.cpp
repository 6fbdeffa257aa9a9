// The preview inside a foreign window: the proxy window and the preview form in it, the
// default preview, the three ways a preview ends and the errors that end the run.
#include <gtest/gtest.h>

#include "PreviewTestSupport.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/core/Exceptions.h"
#include "runtime/scrb4/DefaultPreview.h"
#include "runtime/scrb4/PreviewProxy.h"
#include "runtime/scrb4/ScrDialog.h"

namespace previewtest {
namespace {

using scrb4test::Replace;

// A preview class whose stored design is missing: making one fails.
class TUndescribedPreview : public TScrForm {
public:
    explicit TUndescribedPreview(TComponent* owner) : TScrForm(owner) {}
    static TClass StaticClass()
    {
        // The function-local static is built on the first call, so StaticClass can already be
        // called while gRegistered is being initialised, whatever the order of the other statics.
        static const TClass meta = TClassBuilder<TUndescribedPreview, TScrForm>("TUndescribedPreview").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

// Not a saver window at all.
class TNotAPreview : public TScrDialog {
public:
    explicit TNotAPreview(TComponent* owner) : TScrDialog(owner, 0) {}
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TNotAPreview, TScrDialog>("TNotAPreview").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

// A preview whose host goes away while the preview is being made or shown, as a host whose
// end the saver handles in the middle of those steps.
class THostKillingPreview : public TPreviewTestForm {
public:
    // `failingToShow`: the host stays, but showing the form fails.
    enum TMoment { whileProxyMade, whileMade, whileShown, failingToShow };
    // The moment and the host are static because the form is made from its class name inside the
    // preview call, where a test can pass it nothing. Set what the chosen moment needs before that
    // call.
    static inline TMoment moment = whileMade;
    static inline HWND host = nullptr;

    explicit THostKillingPreview(TComponent* owner) : TPreviewTestForm(owner)
    {
        // DestroyWindow returns only after the host and its children have had their destroy
        // messages, so the host's end is handled in full while this constructor is still running
        // and its caller does not have the form yet.
        if (moment == whileMade) DestroyWindow(host);
    }
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<THostKillingPreview, TPreviewTestForm>("THostKillingPreview").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }

protected:
    void DoShow() override
    {
        // Thrown before the base DoShow, so none of the base class's showing steps have run when
        // the error leaves.
        if (moment == failingToShow) throw EInvalidOperation("This preview cannot be shown");
        TPreviewTestForm::DoShow();
    }
    void CreateWnd() override
    {
        // The base call has to come first: the form then has a window of its own inside the host,
        // and destroying the host takes that window down in the middle of showing.
        TPreviewTestForm::CreateWnd();
        if (moment == whileShown) DestroyWindow(host);
    }
};

// The host's window procedure for the moment the proxy window is made: the host goes when it
// hears of its new child.
WNDPROC gHostProc = nullptr;
// Windows sends WM_PARENTNOTIFY with WM_CREATE before the child's CreateWindow call returns, so
// the host is gone before the code making the proxy window gets a handle back. That message is not
// passed on, because its window no longer exists; the others, with those of the destruction
// itself, go to the saved procedure.
LRESULT CALLBACK HostGoingWithItsFirstChild(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) {
        DestroyWindow(window);
        return 0;
    }
    return CallWindowProcA(gHostProc, window, msg, wParam, lParam);
}

// The comma expression registers the three classes during static initialisation and yields true,
// so the tests can name them in SetFormClassName without a setup step.
const bool gRegistered = (RegisterClasses({TUndescribedPreview::StaticClass(), TNotAPreview::StaticClass(),
                                           THostKillingPreview::StaticClass()}),
                          true);

class Preview : public PreviewTest {
protected:
    // Each test here starts with a named preview class and may put another name in its place. The
    // DefaultPreview and Proxy fixtures set no name, which is how the former gets the default
    // window.
    Preview() { FControl->FormPreview()->SetFormClassName("TPreviewTestForm"); }
};

TEST_F(Preview, TheConfigPreviewIsAFormInAProxyWindowInsideTheHost)
{
    HostWindow host({40, 40, 360, 280});
    HWND window = FControl->CreatePreview(host.Handle());
    ASSERT_EQ(TPreviewTestForm::made, 1);
    TPreviewTestForm* form = TPreviewTestForm::last;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window, form->Handle());

    HWND proxy = GetParent(window);
    EXPECT_EQ(ClassOf(proxy), "ScrPreviewProxyChild");
    EXPECT_EQ(GetParent(proxy), host.Handle());
    EXPECT_EQ(GetDlgCtrlID(proxy), 100);
    EXPECT_EQ(GetWindowLongA(proxy, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // The proxy takes the host's outer size, the form its client size, both at the origin.
    EXPECT_EQ(SizeOf(proxy).cx, host.WindowSize().cx);
    EXPECT_EQ(SizeOf(proxy).cy, host.WindowSize().cy);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Width(), host.ClientSize().cx);
    EXPECT_EQ(form->Height(), host.ClientSize().cy);
    EXPECT_EQ(form->Mode(), smSPConfig);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    EXPECT_TRUE(IsWindowVisible(window));
    // The proxy window points at its proxy, with all the bits of the pointer.
    ASSERT_EQ(Proxies(), 1);
    // Components(0) is the proxy only because the line above found exactly one; the dynamic_cast
    // then confirms its type before it is used.
    auto* proxyComponent = dynamic_cast<TPreviewProxy*>(FControl->Components(0));
    ASSERT_NE(proxyComponent, nullptr);
    EXPECT_EQ(proxyComponent->ProxyWindow(), proxy);
    EXPECT_EQ(GetWindowLongPtrA(proxy, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(proxyComponent));
    EXPECT_EQ(proxyComponent->Child(), form);

    EXPECT_EQ(FControl->GetFormCreateSuggestions(), nullptr);
    // The whole trace is compared, so a preview that works but also logs an error fails here.
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"Preform config preview"});
    EXPECT_EQ(terminations, 0);
    // The form is freed by hand because a config preview call returns while its preview is still
    // up. Freeing it takes the proxy along.
    form->Free();
}

TEST_F(Preview, APreviewInALargeHostStaysAtTheHostsOrigin)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The host starts off the screen and is larger than it, so a form that was moved or cut to fit
    // the screen would miss the origin or the width checked below.
    HostWindow host({-50, -50, 2 * cx, 2 * cy});
    FControl->CreatePreview(host.Handle());
    TPreviewTestForm* form = TPreviewTestForm::last;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Width(), host.ClientSize().cx);
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    // GetWindowRect answers in screen coordinates, so the host's client origin is converted to
    // them before the two are compared.
    POINT origin{0, 0};
    ClientToScreen(host.Handle(), &origin);
    EXPECT_EQ(r.left, origin.x);
    EXPECT_EQ(r.top, origin.y);
    form->Free();
}

TEST_F(Preview, AConfigPreviewIsTheSaverOnlyWhenNoneRunsAndTheRunIsNotFullScreen)
{
    HostWindow host({40, 40, 200, 160});
    // This form plays the saver that is already running. It is never shown; all that matters is
    // that its address is not null and differs from the preview's.
    TForm* other = new TForm(nullptr, 0);
    struct Case {
        TScrMode mode;
        bool saverExists;
        bool becomesSaver;
    } const cases[] = {
        {smCRegular, false, true}, {smCRegular, true, false}, {smSFull, false, false},
        {smSFull, true, false},    {smSPMain, false, true},   {smCActive, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScrModeName(c.mode) + (c.saverExists ? " with a saver" : ""));
        Replace<TScrMode> mode(gScrMode, c.mode);
        Replace<TForm*> saver(gScrSaver, c.saverExists ? other : nullptr);
        FControl->CreatePreview(host.Handle());
        TPreviewTestForm* form = TPreviewTestForm::last;
        ASSERT_NE(form, nullptr);
        // Only a row with no saver and a mode other than smSFull expects the form here:
        // {smCRegular, false} does, {smCRegular, true} does not, as a saver is there already, and
        // {smSFull, false} does not although the place is empty.
        EXPECT_EQ(gScrSaver == form, c.becomesSaver);
        form->Free();
        // A preview form that was the saver lets go of it.
        EXPECT_NE(gScrSaver, static_cast<TForm*>(form));
    }
    other->Free();
}

TEST_F(Preview, EachWayAConfigPreviewEndsFreesTheFormAndTheProxyOnce)
{
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Each gets all three
        // handles on the preview and uses the one its ending needs.
        void (*end)(HWND host, HWND proxy, TPreviewTestForm* form);
    } endings[] = {
        {"the host goes away", [](HWND host, HWND, TPreviewTestForm*) { DestroyWindow(host); }},
        {"the owner closes the proxy", [](HWND, HWND proxy, TPreviewTestForm*) { SendMessageA(proxy, WM_CLOSE, 0, 0); }},
        {"other code frees the form", [](HWND, HWND, TPreviewTestForm* form) { form->Free(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        // The counts are static and would run on from row to row. The count of terminations is
        // left alone, as none of these endings may raise it.
        TPreviewTestForm::made = TPreviewTestForm::freed = 0;
        HostWindow host({40, 40, 240, 200});
        HWND window = FControl->CreatePreview(host.Handle());
        HWND proxy = GetParent(window);
        ASSERT_EQ(Proxies(), 1);
        ending.end(host.Handle(), proxy, TPreviewTestForm::last);
        // The form and the proxy each take the other down, whichever goes first. Exactly 1 catches
        // both a form that is left behind and one that is freed again from the other side.
        EXPECT_EQ(TPreviewTestForm::freed, 1);
        EXPECT_EQ(Proxies(), 0);
        EXPECT_FALSE(IsWindow(proxy));
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(gScrSaver, nullptr);
        EXPECT_EQ(terminations, 0);
    }
}

TEST_F(Preview, TheMainPreviewRunsUntilItsHostGoesAwayAndThenEndsTheRun)
{
    Replace<TScrMode> mode(gScrMode, smSPMain);
    HostWindow host({40, 40, 240, 200});
    hostToDestroy = host.Handle();
    // Static, because the lambda given to Soon captures nothing. It is set to false separately
    // since a static initialiser would not run again if the test were repeated in the same
    // process.
    static bool running;
    running = false;
    // PerformPreview does not return while a main preview runs, so the look at the running preview
    // and the end of its host must be arranged before the call.
    Soon([] {
        // The preview is running: its form is the saver inside the host.
        running = TPreviewTestForm::last && gScrSaver == TPreviewTestForm::last &&
                  TPreviewTestForm::last->Mode() == smSPMain && IsWindowVisible(TPreviewTestForm::last->Handle());
        DestroyWindow(hostToDestroy);
    });
    EXPECT_EQ(FControl->PerformPreview(host.Handle(), true), nullptr);
    // True only if the lambda ran during the call and found the form shown as the saver; a preview
    // that gave up early would leave it false.
    EXPECT_TRUE(running);
    EXPECT_FALSE(IsWindow(host.Handle()));
    EXPECT_EQ(TPreviewTestForm::made, 1);
    EXPECT_EQ(TPreviewTestForm::freed, 1);
    EXPECT_EQ(Proxies(), 0);
    EXPECT_EQ(gScrSaver, nullptr);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"Perform main preview"});
}

TEST_F(Preview, AHostThatGoesWhileThePreviewIsMadeOrShownEndsItOnce)
{
    FControl->FormPreview()->SetFormClassName("THostKillingPreview");
    const struct {
        const char* name;
        // The three moments lie along the start of a preview: the proxy window is made, then the
        // form, then the form is shown. Each is tried as a config and as a main preview.
        THostKillingPreview::TMoment moment;
        bool mainPreview;
    } cases[] = {
        {"config preview, host gone while the proxy window is made", THostKillingPreview::whileProxyMade, false},
        {"main preview, host gone while the proxy window is made", THostKillingPreview::whileProxyMade, true},
        {"config preview, host gone while the form is made", THostKillingPreview::whileMade, false},
        {"config preview, host gone while the form is shown", THostKillingPreview::whileShown, false},
        {"main preview, host gone while the form is made", THostKillingPreview::whileMade, true},
        {"main preview, host gone while the form is shown", THostKillingPreview::whileShown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewTestForm::made = TPreviewTestForm::freed = 0;
        terminations = 0;
        // A main preview row ends the run, and that state belongs to the application, not to the
        // row. Without the reset the next row would start in a run that has already ended.
        Application->ResetTerminated();
        Replace<TScrMode> mode(gScrMode, c.mainPreview ? smSPMain : smCRegular);
        HostWindow host({40, 40, 240, 200});
        THostKillingPreview::host = host.Handle();
        THostKillingPreview::moment = c.moment;
        // Only this moment needs the host's procedure replaced, as the form does not exist yet and
        // cannot destroy the host itself. SetWindowLongPtrA returns the former procedure, which
        // the replacement needs for passing messages on.
        if (c.moment == THostKillingPreview::whileProxyMade)
            gHostProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                host.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostGoingWithItsFirstChild)));
        EXPECT_EQ(FControl->PerformPreview(host.Handle(), c.mainPreview), nullptr);
        EXPECT_FALSE(IsWindow(host.Handle()));
        // If the host goes with the proxy window, no form may be made at all, so both counts stay
        // 0. At the later moments one form exists and must be freed once.
        const int made = c.moment == THostKillingPreview::whileProxyMade ? 0 : 1;
        EXPECT_EQ(TPreviewTestForm::made, made);
        EXPECT_EQ(TPreviewTestForm::freed, made);
        EXPECT_EQ(Proxies(), 0);
        EXPECT_EQ(gScrSaver, nullptr);
        // Only a main preview's run ends with its host (a half-made main preview form asks
        // for that end too as it goes).
        if (c.mainPreview)
            EXPECT_GE(terminations, 1);
        else
            EXPECT_EQ(terminations, 0);
        EXPECT_EQ(TraceLines().back(), "Preview host went away while the preview started");
    }
}

TEST_F(Preview, AFormThatCannotBeShownIsReportedAndEndsThePreview)
{
    // Counts the errors that are reported, so that the exception from DoShow can be followed: it
    // must become one report and not leave PerformPreview.
    scrb4test::CountedReports reports;
    FControl->FormPreview()->SetFormClassName("THostKillingPreview");
    THostKillingPreview::moment = THostKillingPreview::failingToShow;
    for (bool mainPreview : {false, true}) {
        SCOPED_TRACE(mainPreview ? "main preview" : "config preview");
        TPreviewTestForm::made = TPreviewTestForm::freed = 0;
        terminations = reports.count = 0;
        Application->ResetTerminated();
        Replace<TScrMode> mode(gScrMode, mainPreview ? smSPMain : smCRegular);
        HostWindow host({40, 40, 240, 200});
        EXPECT_EQ(FControl->PerformPreview(host.Handle(), mainPreview), nullptr);
        EXPECT_EQ(reports.count, 1);
        EXPECT_EQ(TPreviewTestForm::freed, 1);
        EXPECT_EQ(Proxies(), 0);
        // The host outlives this failure, so a proxy window left behind would still be found as
        // its child. A host that had gone would have taken such a leftover with it and hidden it.
        EXPECT_EQ(GetWindow(host.Handle(), GW_CHILD), nullptr);
        EXPECT_EQ(gScrSaver, nullptr);
        // A failed show ends only the preview in config mode; for a main preview the preview is
        // the whole run, so the run ends too.
        EXPECT_EQ(terminations, mainPreview ? 1 : 0);
        EXPECT_EQ(TraceLines().back(), "Preview form could not be shown");
    }
}

TEST_F(Preview, AMainPreviewOutsideAWindowEndsTheRunAtOnce)
{
    // Two kinds of missing host: no handle at all, and a handle that is not null but names no
    // window. A check for null alone would let the second through.
    for (HWND parent : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0))}) {
        terminations = 0;
        Application->ResetTerminated();
        EXPECT_EQ(FControl->PerformPreview(parent, true), nullptr);
        EXPECT_EQ(terminations, 1);
        EXPECT_EQ(TPreviewTestForm::made, 0);
        EXPECT_EQ(Proxies(), 0);
    }
    // The trace is not cleared between the two passes, so each adds its own pair of lines and four
    // are expected.
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{"Perform main preview", "Preview window not found",
                                                      "Perform main preview", "Preview window not found"}));
}

TEST_F(Preview, AConfigPreviewOutsideAWindowIsAFormOfItsOwn)
{
    HWND window = FControl->CreatePreview(nullptr);
    TPreviewTestForm* form = TPreviewTestForm::last;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window, form->Handle());
    EXPECT_EQ(form->ParentWindow(), nullptr);
    // Without a parent the form must be a top-level window, so WS_CHILD may not be set.
    EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
    ASSERT_EQ(Proxies(), 1);
    // The proxy component is made even here, but it has no window, as there is nothing to put one
    // in. The cast is unchecked and leans on the count asserted above.
    EXPECT_EQ(static_cast<TPreviewProxy*>(FControl->Components(0))->ProxyWindow(), nullptr);
    form->Free();
    EXPECT_EQ(Proxies(), 0);
    EXPECT_EQ(terminations, 0);
}

TEST_F(Preview, AClassThatIsNoSaverFormOrCannotBeMadeEndsTheRun)
{
    // Making the undescribed form fails; the application reports it.
    scrb4test::CountedReports reports;
    const struct {
        const char* className;
        const char* error;
    } cases[] = {
        {"TNotAPreview", "Saver class doesn't descend from TScrForm"},
        {"TUndescribedPreview",
         "No preview form found. Did you include ScrSysDefs in the main project? FormPreview='TUndescribedPreview'"},
    };
    HostWindow host({40, 40, 240, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        terminations = 0;
        // Replaces the name set by the fixture, so this row's class is the one CreatePreview looks
        // up.
        FControl->FormPreview()->SetFormClassName(c.className);
        EXPECT_EQ(FControl->CreatePreview(host.Handle()), nullptr);
        EXPECT_EQ(TraceLines().back(), c.error);
        // The run ends although this is a config preview. That differs from a form that is made
        // but cannot be shown, where a config preview leaves the run going.
        EXPECT_EQ(terminations, 1);
        // The proxy made for the form is gone with its window.
        EXPECT_EQ(Proxies(), 0);
        EXPECT_EQ(GetWindow(host.Handle(), GW_CHILD), nullptr);
    }
    // The count covers both rows. TNotAPreview is refused with a trace line alone, and only the
    // failed making of TUndescribedPreview is reported as an error.
    EXPECT_EQ(reports.count, 1);
}

// ------------------------------------------------------------------------ default preview

class DefaultPreview : public PreviewTest {};

TEST_F(DefaultPreview, WithoutAPreviewClassTheConfigPreviewIsTheDefaultWindow)
{
    HostWindow host({40, 40, 240, 200});
    HWND window = FControl->CreatePreview(host.Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClassOf(window), "ScrDefaultPreviewWindowClass");
    EXPECT_EQ(GetParent(window), host.Handle());
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(SizeOf(window).cx, host.WindowSize().cx);
    EXPECT_EQ(SizeOf(window).cy, host.WindowSize().cy);
    // The window's user data tells the two kinds of default preview apart: 0 here, for a config
    // preview, and 1 for a main preview, whose end is also the end of the run.
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "ScrDefaultPreviewWindowClass", &wc));
    // A window class may name a system colour in place of a brush, given as the colour's index
    // plus 1; the 1 keeps index 0 from looking like no brush.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1)));
    EXPECT_EQ(Proxies(), 0);
    // Its end is not the end of the run.
    DestroyWindow(window);
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"Preform config preview"});
}

TEST_F(DefaultPreview, TheIconSitsInTheMiddleOfTheDesktopColour)
{
    HostWindow host({40, 40, 240, 200});
    HWND window = FControl->CreatePreview(host.Handle());
    // Makes the window paint now. Otherwise WM_PAINT would wait for a message loop that this test
    // does not run, and the pixels read below would not be the preview's own.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const SIZE client = ClientSizeOf(window);
    // Half of what the icon leaves free on each axis: a client width of 200 and an icon 32 wide
    // give (200 - 32) / 2 = 84.
    const int iconX = (client.cx - GetSystemMetrics(SM_CXICON)) / 2;
    const int iconY = (client.cy - GetSystemMetrics(SM_CYICON)) / 2;
    // The window has the host's outer size: what shows of it is the host's client area.
    const SIZE shown = host.ClientSize();
    EXPECT_EQ(GetPixel(dc, 2, 2), GetSysColor(COLOR_BACKGROUND));
    // The far corner is taken from the host's client size, since GetPixel gives CLR_INVALID for a
    // point that is clipped away, and the window reaches beyond what the host shows.
    EXPECT_EQ(GetPixel(dc, shown.cx - 3, shown.cy - 3), GetSysColor(COLOR_BACKGROUND));
    // Something of the icon differs from the background in its square.
    int differing = 0;
    for (int y = 0; y < GetSystemMetrics(SM_CYICON); ++y)
        for (int x = 0; x < GetSystemMetrics(SM_CXICON); ++x)
            if (GetPixel(dc, iconX + x, iconY + y) != GetSysColor(COLOR_BACKGROUND)) ++differing;
    // The icon's picture is not fixed here, only that there is one: of the 1024 pixels in a 32 by
    // 32 square, more than 50 must differ, so a few stray ones do not pass for an icon.
    EXPECT_GT(differing, 50);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST_F(DefaultPreview, TheMainDefaultPreviewEndsTheRunWithItsHost)
{
    HostWindow host({40, 40, 240, 200});
    hostToDestroy = host.Handle();
    static bool running;
    running = false;
    Soon([] {
        // The call has not returned a handle yet, so the preview is found as the host's child
        // window. A null result leaves running false but still lets the host be destroyed, which
        // ends the call.
        HWND preview = GetWindow(hostToDestroy, GW_CHILD);
        running = preview && ClassOf(preview) == "ScrDefaultPreviewWindowClass" &&
                  GetWindowLongPtrA(preview, GWLP_USERDATA) == 1;
        DestroyWindow(hostToDestroy);
    });
    EXPECT_EQ(FControl->PerformPreview(host.Handle(), true), nullptr);
    EXPECT_TRUE(running);
    EXPECT_FALSE(IsWindow(host.Handle()));
    EXPECT_EQ(terminations, 1);
}

TEST_F(DefaultPreview, NoWindowNoDefaultPreview)
{
    EXPECT_EQ(FControl->PerformPreview(nullptr, false), nullptr);
    // The run ends even though mainPreview is false. With a named class the same call without a
    // host would give a form of its own; the default preview has nothing to fall back on.
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{"Preform config preview", "Default preview not working"}));
}

// ---------------------------------------------------------------------------- the proxy

class Proxy : public PreviewTest {};

TEST_F(Proxy, ASecondParentOrChildIsRefusedAndEndsTheRun)
{
    HostWindow host({40, 40, 240, 200}), other({300, 40, 500, 200});
    TComponent* owner = new TComponent(nullptr);
    // Owned by a plain component and not by FControl, so the proxy is tested apart from the code
    // that makes previews, and its owner's end can be tried without ending the control.
    auto* proxy = new TPreviewProxy(owner);
    proxy->SetParentWindow(host.Handle());
    HWND first = proxy->ProxyWindow();
    proxy->SetParentWindow(other.Handle());
    // A refused parent changes nothing: the first window stays, and the other host gets no child.
    EXPECT_EQ(proxy->ProxyWindow(), first);
    EXPECT_EQ(GetWindow(other.Handle(), GW_CHILD), nullptr);
    EXPECT_EQ(terminations, 1);

    auto* form = new TPreviewTestForm(nullptr);
    auto* second = new TPreviewTestForm(nullptr);
    proxy->SetChild(form);
    proxy->SetChild(second);
    EXPECT_EQ(proxy->Child(), form);
    EXPECT_EQ(terminations, 2);
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{"Proxy component: trying to set child again",
                                                      "Proxy component: trying to set child again"}));
    // The proxy refused this form and so does not own it; the test has to free it. The proxy must
    // survive that, as the next line checks.
    second->Free();
    EXPECT_EQ(owner->ComponentCount(), 1);
    // The owner's end takes the proxy, which takes its form and its window.
    owner->Free();
    // One of the two is the second form, freed by hand above; the other is the accepted form,
    // which went with the proxy.
    EXPECT_EQ(TPreviewTestForm::freed, 2);
    EXPECT_FALSE(IsWindow(first));
}

TEST_F(Preview, AProxyWindowWhoseLastMessageIsAllItsProxyHearsStillEndsTheFormAndTheProxy)
{
    // Destroyed by another thread's end of the host, a proxy window may have had its
    // WM_DESTROY before its proxy was attached to it: its WM_NCDESTROY must do.
    HostWindow host({40, 40, 240, 200});
    HWND window = FControl->CreatePreview(host.Handle());
    HWND proxy = GetParent(window);
    ASSERT_EQ(Proxies(), 1);
    // Sent by hand, so the proxy is told of an end while the window itself still exists, and no
    // WM_DESTROY comes first.
    SendMessageA(proxy, WM_NCDESTROY, 0, 0);
    EXPECT_EQ(TPreviewTestForm::freed, 1);
    EXPECT_EQ(Proxies(), 0);
    // The window is still there and will get more messages when the host really goes. A pointer
    // left in its user data would then lead to a proxy that has been freed.
    EXPECT_EQ(GetWindowLongPtrA(proxy, GWLP_USERDATA), 0);
}

TEST_F(Proxy, AParentThatIsNoWindowMakesNoProxyWindowButMayBeFollowedByOne)
{
    HostWindow host({40, 40, 240, 200});
    TComponent* owner = new TComponent(nullptr);
    auto* proxy = new TPreviewProxy(owner);
    // A null parent does not use up the proxy's one parent: it makes no window, so the real host
    // that follows is accepted and not refused as a second one.
    proxy->SetParentWindow(nullptr);
    EXPECT_EQ(proxy->ProxyWindow(), nullptr);
    proxy->SetParentWindow(host.Handle());
    EXPECT_NE(proxy->ProxyWindow(), nullptr);
    EXPECT_EQ(terminations, 0);
    owner->Free();
}

}  // namespace
}  // namespace previewtest
