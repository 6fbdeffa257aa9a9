#pragma once
// The trace window as the class library builds it: a plain form, "ScrDebug", 200 x 300 in
// the top right corner of the primary screen, always on top, with an aqua memo filling it.
// It belongs to the application, which destroys it at the end of the program.
#include <memory>

#include "classlib/controls/Form.h"

class TMemo;
class IScrTraceWindow;

class TScrTraceForm : public TForm {
public:
    explicit TScrTraceForm(TComponent* owner);
    ~TScrTraceForm() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TMemo* Memo() const { return FMemo; }
    // What the trace writes through; it lives as long as the form.
    IScrTraceWindow* TraceWindow() const { return FTraceWindow.get(); }
    void BeforeDestruction() override;

private:
    TMemo* FMemo;
    std::unique_ptr<IScrTraceWindow> FTraceWindow;
};

// The trace's factory: a new trace window, hidden, owned by the application.
IScrTraceWindow* CreateScrTraceWindow();
