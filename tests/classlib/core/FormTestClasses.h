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

enum TTestColor : std::int32_t { tcBlack = 0 };
enum TTestStyle { tsBold, tsItalic, tsUnderline };
using TTestStyles = TSet<TTestStyle>;
enum TTestAlign { taNone, taTop, taClient };

// Every component of this family alive right now, to check that failed reads leave none.
extern int gLiveComponents;
// "Name:Buddy" lines written by Loaded, in order.
extern std::vector<std::string> gLoadedLog;

class TTestFont : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Assign(TPersistent* source) override;

    std::string Name = "Arial";
    int Size = 8;
    TTestStyles Style;
    TTestColor Color = tcBlack;
    const std::string& GetName() const { return Name; }
};

// Binary data stored as a defined property "Data", and a list of mixed values as "Values"
// (kept as "kind:value" texts: i:5, f:2.5, b:1, id:clRed, s:text, nil).
class TTestPicture : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void DefineProperties(TFiler* filer) override;
    std::vector<std::uint8_t> Data;
    std::vector<std::string> Values;
};

class TTestRange : public TCollectionItem {
public:
    explicit TTestRange(TCollection* collection = nullptr) : TCollectionItem(collection) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Assign(TPersistent* source) override;

    std::string Caption;
    int Min = 0;
    int Max = 100;
    double Scale = 0.5;
};

class TTestComponent : public TComponent {
public:
    explicit TTestComponent(TComponent* owner);
    ~TTestComponent() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    TTestFont* Font() const { return FFont; }
    void SetFont(TTestFont* font) { FFont->Assign(font); }
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items) { FItems->Assign(items); }
    TOwnedCollection* Ranges() const { return FRanges; }
    void SetRanges(TOwnedCollection* ranges) { FRanges->Assign(ranges); }
    TTestPicture* Picture() const { return FPicture; }
    void SetPicture(TTestPicture* picture) { FPicture->Data = picture->Data; }
    TTestComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TTestComponent* buddy);
    TTestRange* Range(int index) const { return static_cast<TTestRange*>(FRanges->Items(index)); }

    std::string Caption;
    int Count = 0;
    double Ratio = 0.0;
    char Letter = 'A';
    bool Enabled = true;
    TTestAlign Align = taNone;
    TTestColor Color = tcBlack;
    TComponent* Peer = nullptr;
    TNotifyEvent OnChange;
    bool WasLoadingWhenLoaded = false;

private:
    TTestFont* FFont;
    TStringList* FItems;
    TOwnedCollection* FRanges;
    TTestPicture* FPicture;
    TTestComponent* FBuddy = nullptr;
};

// A control: its parent is the component whose entry it stands in; it writes the controls
// that have it as parent inside its own entry.
class TTestControl : public TTestComponent {
public:
    explicit TTestControl(TComponent* owner) : TTestComponent(owner) {}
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
class TTestBox : public TTestControl {
public:
    explicit TTestBox(TComponent* owner) : TTestControl(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TComponent* GetChildOwner() override { return this; }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
};

class TTestForm : public TComponent {
public:
    explicit TTestForm(TComponent* owner);
    ~TTestForm() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Loaded() override;

    void ButtonClick(TObject* sender) { ++Clicks; }
    void WrongShape(TObject* sender, int value) {}

    // Published fields.
    TTestControl* Panel1 = nullptr;
    TTestComponent* Thing = nullptr;
    std::string Caption;
    int Clicks = 0;
};

// Registers the family by name (once).
void RegisterFormTestClasses();

}  // namespace formtest

template <>
struct TTypeInfoOf<formtest::TTestColor> {
    static const TTypeInfo* Get();
};
template <>
struct TTypeInfoOf<formtest::TTestStyle> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<formtest::TTestStyle>("TTestStyle", {"tsBold", "tsItalic", "tsUnderline"});
    }
};
template <>
struct TTypeInfoOf<formtest::TTestAlign> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<formtest::TTestAlign>("TTestAlign", {"taNone", "taTop", "taClient"});
    }
};
