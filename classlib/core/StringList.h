#pragma once
// TStringList: the concrete list of texts with objects, optional sorting, and change reports
// (Changing before and Changed after every edit; OnChanging/OnChange outside BeginUpdate/EndUpdate,
// and once more when the outermost EndUpdate closes the bracket).

#include <functional>
#include <string>
#include <vector>

#include "classlib/core/Event.h"
#include "classlib/core/Strings.h"

// windows.h's GetObject macro would rename this GetObject to GetObjectA in a file that includes
// windows.h first, and then overrides would no longer match. The library calls the GDI function
// as GetObjectA.
#ifdef GetObject
#undef GetObject
#endif

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;
    ~TStringList() override = default;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    int GetCount() const override { return static_cast<int>(FItems.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& text) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& text) const override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;

    // A sorted list keeps its texts in CompareStrings order; Add puts a text in its place and
    // Insert, Put, Exchange and Move are refused. Duplicates says what Add does with a text the
    // sorted list already holds.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
    // Comparisons ignore the case of letters unless this is set.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    // Binary search of a sorted list: true when found; `index` is the position found or the
    // position where the text would go.
    bool Find(const std::string& text, int& index) const;
    virtual void Sort();
    // Sorts with the given order (a stable sort); sets nothing else.
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Called before and after every edit, also inside BeginUpdate/EndUpdate; the events are
    // fired only outside the bracket.
    virtual void Changing();
    virtual void Changed();
    void SetUpdateState(bool updating) override;
    virtual int CompareStrings(const std::string& a, const std::string& b) const;

private:
    struct TItem {
        std::string Text;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index, int count) const;
    void CheckNotSorted(const char* operation) const;
    void InsertItem(int index, const std::string& text, TObject* object);

    std::vector<TItem> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
};
