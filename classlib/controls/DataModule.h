#pragma once
// TDataModule: a non-visual root of components read from its stored description, like a
// form without a window. As with forms, the description is read in AfterConstruction (when
// the module is created through its class: Application->CreateForm or cls->CreateComponent),
// then InitializeModule runs, then OnCreate. OnDestroy runs when it is freed, while all its
// components still exist.

#include "classlib/core/Component.h"
#include "classlib/core/Event.h"

class TDataModule : public TComponent {
public:
    // Create: the description of the class is read in AfterConstruction.
    explicit TDataModule(TComponent* owner);
    // CreateNew: an empty module.
    TDataModule(TComponent* owner, int dummy);
    ~TDataModule() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void AfterConstruction() override;
    void BeforeDestruction() override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // Where a designer showed the module; kept for the descriptions, unused at run time.
    int DesignLeft = 0;
    int DesignTop = 0;
    int DesignWidth = 0;
    int DesignHeight = 0;

protected:
    // Reads the description (modules made with Create); overrides add what needs the
    // components, calling this first.
    virtual void InitializeModule();
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    void Setup();

    bool FReadsDescription = false;
    bool FDestroyStarted = false;
};
