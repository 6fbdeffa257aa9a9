/*
 * Takes a data module through its life. Setup registers it and adds it to Screen's list, if there
 * is a Screen. AfterConstruction then reads the description and raises OnCreate, so the handler
 * finds the components already loaded. BeforeDestruction leaves the list and raises OnDestroy
 * while the module is still whole.
 */
#include "classlib/controls/DataModule.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Screen.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ModuleRegistry.h"

TClass TDataModule::StaticClass()
{
    static const TClass meta = TClassBuilder<TDataModule, TComponent>("TDataModule")
                                   .Property("Left", &TDataModule::DesignLeft)
                                   .Default(0)
                                   .Property("Top", &TDataModule::DesignTop)
                                   .Default(0)
                                   .Property("Width", &TDataModule::DesignWidth)
                                   .Default(0)
                                   .Property("Height", &TDataModule::DesignHeight)
                                   .Default(0)
                                   .Property("OnCreate", &TDataModule::OnCreate)
                                   .Property("OnDestroy", &TDataModule::OnDestroy)
                                   .Build();
    return meta;
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner)
{
    FReadsDescription = true;
    Setup();
}

// Leaves FReadsDescription unset by this constructor, so InitializeModule has nothing to do unless
// the flag is set elsewhere.
TDataModule::TDataModule(TComponent* owner, int) : TComponent(owner) { Setup(); }

void TDataModule::Setup()
{
    RegisterModule(this);
    if (Screen) Screen->AddDataModule(this);
}

TDataModule::~TDataModule()
{
    if (Screen) Screen->RemoveDataModule(this);
}

void TDataModule::AfterConstruction()
{
    TComponent::AfterConstruction();
    // The object is complete by now, so virtual calls such as ClassType reach the derived class;
    // inside the base constructor they would not.
    InitializeModule();
    FReadsDescription = false;
    DoCreate();
}

void TDataModule::InitializeModule()
{
    if (!FReadsDescription) return;
    // A plain TDataModule may lack a description, but a derived class without one raises an error.
    if (!ReadClassDescription(this, TDataModule::StaticClass()) && ClassType() != TDataModule::StaticClass())
        throw EResNotFound("Resource " + ClassName() + " not found");
}

void TDataModule::BeforeDestruction()
{
    // The flag keeps OnDestroy from being raised twice.
    if (!FDestroyStarted) {
        FDestroyStarted = true;
        if (Screen) Screen->RemoveDataModule(this);
        DoDestroy();
    }
    TComponent::BeforeDestruction();
}

void TDataModule::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent()) proc(Components(i));
}

void TDataModule::DoCreate()
{
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        // An exception from the handler goes to Application instead of straight out of
        // AfterConstruction.
        Application->HandleException(this);
    }
}

void TDataModule::DoDestroy()
{
    if (!OnDestroy) return;
    try {
        OnDestroy(this);
    } catch (...) {
        Application->HandleException(this);
    }
}
