#pragma once
// The test saver's classes: its settings module, its saver window and its dialog. They add
// nothing to the runtime's bases; everything they look like comes from their descriptions.
#include "classlib/controls/DataModule.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/ScrForm.h"

class TE2eSettings : public TDataModule {
public:
    explicit TE2eSettings(TComponent* owner) : TDataModule(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

class TE2eSaverForm : public TScrForm {
public:
    // Traces its start and its end, so that the tests can tell it is freed once.
    explicit TE2eSaverForm(TComponent* owner);
    ~TE2eSaverForm() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    // Fails when the run's environment asks for a saver window that cannot be painted.
    void Paint() override;
};

class TE2eDialog : public TScrDialog {
public:
    explicit TE2eDialog(TComponent* owner) : TScrDialog(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};

// A dialog class without a stored description: building one fails.
class TE2eBrokenDialog : public TScrDialog {
public:
    explicit TE2eBrokenDialog(TComponent* owner) : TScrDialog(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
