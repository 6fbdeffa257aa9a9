#pragma once
// A small component family for the form reader and writer tests: a root with fields and
// published methods, plain components with every kind of property, controls with parents,
// and a box that owns the component nested in its entry.

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/core/Collection.h"
#include "classlib/core/Component.h"
#include "classlib/core/Event.h"
#include "classlib/core/StringList.h"
#include "classlib/core/TypeInfo.h"

namespace formtest {

enum TSampleColor : std::int32_t { tcBlack = 0 };
enum TSampleStyle { tsBold, tsItalic, tsUnderline };
using TSampleStyles = TSet<TSampleStyle>;
enum TSampleAlign { taNone, taTop, taClient };

// Every component of this family alive right now, to check that failed reads leave none.
extern int gLiveComponents;
// "Name:Buddy" lines written by Loaded, in order.
extern std::vector<std::string> gLoadedLog;

class TSampleFont : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Assign(TPersistent* source) override;

    std::string Name = "Arial";
    int Size = 8;
    TSampleStyles Style;
    TSampleColor Color = tcBlack;
    const std::string& GetName() const { return Name; }
};

// Binary data stored as a defined property "Data", and a list of mixed values as "Values"
// (kept as "kind:value" texts: i:5, f:2.5, b:1, id:clRed, s:text, nil).
class TSamplePicture : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void DefineProperties(TFiler* filer) override;
    std::vector<std::uint8_t> Data;
    std::vector<std::string> Values;
};

class TSampleRange : public TCollectionItem {
public:
    explicit TSampleRange(TCollection* collection = nullptr) : TCollectionItem(collection) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Assign(TPersistent* source) override;

    std::string Caption;
    int Min = 0;
    int Max = 100;
    double Scale = 0.5;
};

class TSampleComponent : public TComponent {
public:
    explicit TSampleComponent(TComponent* owner);
    ~TSampleComponent() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    TSampleFont* Font() const { return FFont; }
    void SetFont(TSampleFont* font) { FFont->Assign(font); }
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items) { FItems->Assign(items); }
    TOwnedCollection* Ranges() const { return FRanges; }
    void SetRanges(TOwnedCollection* ranges) { FRanges->Assign(ranges); }
    TSamplePicture* Picture() const { return FPicture; }
    void SetPicture(TSamplePicture* picture) { FPicture->Data = picture->Data; }
    TSampleComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TSampleComponent* buddy);
    TSampleRange* Range(int index) const { return static_cast<TSampleRange*>(FRanges->Items(index)); }

    std::string Caption;
    int Count = 0;
    double Ratio = 0.0;
    char Letter = 'A';
    bool Enabled = true;
    TSampleAlign Align = taNone;
    TSampleColor Color = tcBlack;
    TComponent* Peer = nullptr;
    TNotifyEvent OnChange;
    bool WasLoadingWhenLoaded = false;

private:
    TSampleFont* FFont;
    TStringList* FItems;
    TOwnedCollection* FRanges;
    TSamplePicture* FPicture;
    TSampleComponent* FBuddy = nullptr;
};

// A control: its parent is the component whose entry it stands in; it writes the controls
// that have it as parent inside its own entry.
class TSampleControl : public TSampleComponent {
public:
    explicit TSampleControl(TComponent* owner) : TSampleComponent(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override { FParent = parent; }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    TComponent* FParent = nullptr;
};

// Owns the components read inside its entry (as a control owns its embedded controller).
class TSampleBox : public TSampleControl {
public:
    explicit TSampleBox(TComponent* owner) : TSampleControl(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TComponent* GetChildOwner() override { return this; }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
};

class TSampleForm : public TComponent {
public:
    explicit TSampleForm(TComponent* owner);
    ~TSampleForm() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Loaded() override;

    void ButtonClick(TObject* sender) { ++Clicks; }
    void WrongShape(TObject* sender, int value) {}

    // Published fields.
    TSampleControl* Panel1 = nullptr;
    TSampleComponent* Thing = nullptr;
    std::string Caption;
    int Clicks = 0;
};

// Registers the family by name (once).
void RegisterFormTestClasses();

}  // namespace formtest

template <>
struct TTypeInfoOf<formtest::TSampleColor> {
    static const TTypeInfo* Get();
};
template <>
struct TTypeInfoOf<formtest::TSampleStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<formtest::TSampleStyle>("TSampleStyle", {"tsBold", "tsItalic", "tsUnderline"});
    }
};
template <>
struct TTypeInfoOf<formtest::TSampleAlign> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<formtest::TSampleAlign>("TSampleAlign", {"taNone", "taTop", "taClient"});
    }
};
