/*
 * Builds the trace window from a form and a memo, and adapts it to the interface that the trace
 * writes through. The form owns its adapter, so the pointer returned by the factory is valid only
 * while the form exists. For that reason the form withdraws the pointer from the trace before its
 * own destruction goes on.
 */
#include "runtime/scrb4/TraceForm.h"

#include <windows.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/Memo.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Colors.h"
#include "runtime/scrb4/Trace.h"
#include "runtime/scrb4/TraceWindow.h"

namespace {

constexpr int kTraceWindowWidth = 200;
constexpr int kTraceWindowHeight = 300;

// What the trace asks of its window, done on the form.
class TTraceWindow : public IScrTraceWindow {
public:
    explicit TTraceWindow(TScrTraceForm* form) : FForm(form) {}

    void Append(const std::string& text) override
    {
        // Select the end and replace the empty selection.
        TMemo* memo = FForm->Memo();
        // The developer may have moved the caret or selected text, so the end is looked up for
        // each line; otherwise the new line could overwrite the selection.
        memo->SetSelStart(GetWindowTextLengthA(memo->Handle()));
        memo->SetSelLength(0);
        memo->SetSelText(text);
    }
    void Show() override { FForm->Show(); }
    void Hide() override { FForm->Hide(); }
    void ShowModal() override { FForm->ShowModal(); }

private:
    TScrTraceForm* FForm;
};

}  // namespace

TClass TScrTraceForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrTraceForm, TForm>("TScrTraceForm").Build();
    return meta;
}

TScrTraceForm::TScrTraceForm(TComponent* owner) : TForm(owner, 0)
{
    SetCaption("ScrDebug");
    SetPosition(poDesigned);
    // Flush with the right edge: on a screen 1024 pixels wide the left side is at 1024 - 200 =
    // 824.
    SetBounds(GetSystemMetrics(SM_CXSCREEN) - kTraceWindowWidth, 0, kTraceWindowWidth, kTraceWindowHeight);
    SetFormStyle(fsStayOnTop);
    FMemo = new TMemo(this);
    FMemo->SetParent(this);
    FMemo->SetAlign(alClient);
    FMemo->SetScrollBars(ssBoth);
    FMemo->SetWordWrap(false);
    FMemo->SetColor(clAqua);
    FTraceWindow = std::make_unique<TTraceWindow>(this);
}

TScrTraceForm::~TScrTraceForm() = default;

void TScrTraceForm::BeforeDestruction()
{
    // From now on the trace writes to its target alone.
    if (ScrTrace().Window() == FTraceWindow.get()) ScrTrace().ForgetWindow();
    TForm::BeforeDestruction();
}

IScrTraceWindow* CreateScrTraceWindow()
{
    return (new TScrTraceForm(Application))->TraceWindow();
}
