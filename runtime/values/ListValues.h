#pragma once
// List settings. TScrVStringList holds a list of texts, stored as its comma text. TScrVFileList
// holds file masks, stored as their comma text, and offers as its items the path names the
// masks find (searched on first need and again after the masks change).

#include "classlib/core/StringList.h"
#include "runtime/values/ScrValue.h"
#include "runtime/values/ShieldedStringList.h"

class TScrVStrings : public TScrValue {
public:
    explicit TScrVStrings(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Loads first; the live list (edits of a string list value raise vnChange once loaded).
    virtual TStrings* GetItems();
    // Copies `items` into the list (kinds whose items can be set); here nothing.
    virtual void SetItems(TStrings* items);

protected:
    // The list the kind keeps its items in; made and freed by the kind.
    TStringList* FItems = nullptr;
};

class TScrVStringList : public TScrVStrings {
public:
    explicit TScrVStringList(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
    // Copies the texts into the items: one change report.
    void SetItems(TStrings* items) override;
    void StringListChanged(TObject* sender);

    TStrings* Def() const { return FDef; }
    void SetDef(TStrings* value);

    void BeforeDestruction() override;

private:
    TStringList* FDef;
};

class TScrVFileList : public TScrVStrings {
public:
    explicit TScrVFileList(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
    // Loads, searches the masks unless the last search is still valid, and returns the path
    // names found, in the order the masks and the search produced them.
    TStrings* GetItems() override;

    // Loads first; the live masks.
    TStrings* GetMasks();
    void SetMasks(TStrings* masks);
    TStrings* DefMasks() const { return FDefMasks; }
    void SetDefMasks(TStrings* masks);
    void MasksChanged(TObject* sender);
    // Fills the items from the masks unless they are valid. Each path name is listed once,
    // ignoring case; beyond 100 the hourglass shows until the search ends.
    void ItemsNeeded();

    void BeforeDestruction() override;

private:
    TStringList* FDefMasks;
    bool FItemsValid = false;
    TScrShieldedStringList* FMasks;
};
