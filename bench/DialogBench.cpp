// Opening the options dialog: a form with about thirty controls (edits, a memo, lists, a
// track bar, pages, panels, graphic controls, buttons, a menu) read from its stored
// description, shown and painted. The description is the one the control tests use.
#include "bench/Benchmarks.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

namespace {

// Described by the RCDATA resource "TEveryControlForm". The controls need no fields here:
// the reader finds them by name only for the fields a form declares.
class TEveryControlForm : public TForm {
public:
    explicit TEveryControlForm(TComponent* owner) : TForm(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

TClass TEveryControlForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TEveryControlForm, TForm>("TEveryControlForm").Build();
    return meta;
}

const bool gRegistered = [] {
    RegisterClasses({TEveryControlForm::StaticClass()});
    return true;
}();

}  // namespace

std::vector<TBenchResult> DialogBenchmarks()
{
    int controls = 0;
    TBenchResult result = Measure("dialog: read every-control form, show", {2, 20}, [&](TStopwatch& watch) {
        watch.Start();
        auto* form = static_cast<TForm*>(TEveryControlForm::StaticClass()->CreateComponent(Application));
        form->Show();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
        watch.Stop();
        controls = form->ComponentCount();
        form->Free();
        PumpMessages();
    });
    result.Note = std::to_string(controls) + " components";
    return {result};
}
