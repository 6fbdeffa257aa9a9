#include "runtime/scrb4/ScrBase.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrWindowRules.h"
#include "runtime/scrb4/Trace.h"

TClass TScrBase::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrBase, TForm>("TScrBase").Build();
    return meta;
}

TScrBase::TScrBase(TComponent* owner) : TForm(owner), FDescribed(true) {}

TScrBase::TScrBase(TComponent* owner, int dummy) : TForm(owner, dummy), FDescribed(false) { CommonConstructor(); }

TScrBase::~TScrBase() = default;

void TScrBase::InitializeForm()
{
    TForm::InitializeForm();
    // The design is in place now; what the control suggests goes over it.
    if (FDescribed) CommonConstructor();
}

void TScrBase::CommonConstructor()
{
    FNesting.clear();
    FStyleAnd = FExStyleAnd = 0xFFFFFFFF;
    FStyleOr = FExStyleOr = 0;
    UseScrControlSuggestions();
    if (!gScrControl) {
        ScrDebug(tlErr, Name() +
                            " form being created--but the ScrControl doesn't exist yet! You need a ScrControl on your "
                            "single main form; no other form may be auto-created.");
        ScrDebugTerminate();
    }
}

void TScrBase::UseScrControlSuggestions()
{
    const TScrFormCreateSuggestions* s = gScrControl ? gScrControl->GetFormCreateSuggestions() : nullptr;
    if (!s) return;
    const auto given = [s](TScrFormCreateSuggestionFlag flag) { return s->Valid.Contains(flag); };
    if (given(fcsParent)) SetParentWindow(s->ParentWindow);
    if (given(fcsBorderStyle)) SetBorderStyle(s->BorderStyle);
    if (given(fcsPosition)) SetPosition(s->Position);
    if (given(fcsMode)) FMode = s->Mode;
    if (given(fcsSize)) {
        SetWidth(s->Width);
        SetHeight(s->Height);
    }
    if (given(fcsPlace)) {
        // A full-screen form may cover everything and a preview is placed inside its host;
        // any other is kept on the screen.
        const bool keepOnScreen = FMode != smSFull && FMode != smSPMain && FMode != smSPConfig;
        const POINT place = ScrSuggestedPlace(s->Left, s->Top, Width(), Height(), given(fcsCentre), keepOnScreen,
                                              GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
        SetLeft(place.x);
        SetTop(place.y);
    }
    if (given(fcsStyle)) {
        FStyleAnd = s->StyleAnd;
        FStyleOr = s->StyleOr;
    }
    if (given(fcsExStyle)) {
        FExStyleAnd = s->ExStyleAnd;
        FExStyleOr = s->ExStyleOr;
    }
}

void TScrBase::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    if (const TScrFormCreateSuggestions* s = gScrControl ? gScrControl->GetFormCreateSuggestions() : nullptr) {
        if (s->Valid.Contains(fcsStyle)) params.Style = (params.Style & s->StyleAnd) | s->StyleOr;
        if (s->Valid.Contains(fcsExStyle)) params.ExStyle = (params.ExStyle & s->ExStyleAnd) | s->ExStyleOr;
    } else {
        // A later re-creation keeps what was suggested at the first.
        params.Style = (params.Style & FStyleAnd) | FStyleOr;
        params.ExStyle = (params.ExStyle & FExStyleAnd) | FExStyleOr;
    }
    // A form over a foreign window keeps WS_CHILD from the library; with WS_POPUP added it is
    // meant as a popup owned by that window. The system refuses activation, and so the
    // keyboard, to anything with WS_CHILD, so the popup keeps only WS_POPUP.
    if ((params.Style & (WS_CHILD | WS_POPUP)) == (WS_CHILD | WS_POPUP)) params.Style &= ~WS_CHILD;
}

void TScrBase::WndProc(TMessage& message)
{
    struct TNestingLevel {
        std::string& Nesting;
        explicit TNestingLevel(std::string& nesting) : Nesting(nesting) { Nesting += '.'; }
        ~TNestingLevel()
        {
            if (!Nesting.empty()) Nesting.pop_back();
        }
    } level(FNesting);
    TForm::WndProc(message);
}
