#pragma once
// TStrings: the abstract list of texts, each with an optional object. Everything here is built
// on the few abstract operations a concrete list provides (Get, GetCount, Insert, Delete, Clear).

#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/Persistent.h"

// windows.h's GetObject macro would rename this GetObject to GetObjectA in a file that includes
// windows.h first, and then overrides would no longer match. The library calls the GDI function
// as GetObjectA.
#ifdef GetObject
#undef GetObject
#endif

class TFiler;
class TReader;
class TWriter;

class TStrings : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // --- provided by a concrete list
    virtual int GetCount() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // --- overridable with the defaults below
    virtual TObject* GetObject(int index) const;           // nullptr
    virtual void PutObject(int index, TObject* object);    // ignored
    virtual void Put(int index, const std::string& text);  // Delete, then InsertObject with the old object
    virtual int Add(const std::string& text);              // appends; returns the index
    virtual int IndexOf(const std::string& text) const;    // ignoring case; -1 when absent
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);

    // --- convenience
    int Count() const { return GetCount(); }
    std::string Strings(int index) const { return Get(index); }
    std::string operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    int AddObject(const std::string& text, TObject* object);
    void InsertObject(int index, const std::string& text, TObject* object);
    void AddStrings(const TStrings& source);
    void AddStrings(const std::vector<std::string>& source);
    int IndexOfObject(const TObject* object) const;
    // Same texts in the same order (case-sensitive); objects are not compared.
    bool Equals(const TStrings& other) const;
    std::vector<std::string> ToVector() const;

    // "name=value" lines.
    int IndexOfName(std::string_view name) const;  // ignoring case
    std::string Names(int index) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, const std::string& value);  // empty value removes the line

    // Every line followed by CR LF; reading splits at CR LF, CR or LF.
    std::string GetText() const;
    void SetText(std::string_view text);
    // The list's comma text: items separated by commas; an item holding a blank, a control
    // character, a double quote or a comma is double-quoted with inner quotes doubled.
    std::string GetCommaText() const;
    void SetCommaText(std::string_view text);

    // Copies the texts and objects of another TStrings, as one change.
    void Assign(TPersistent* source) override;

    // Edits between the outermost BeginUpdate and EndUpdate form one change: SetUpdateState is
    // called when the count leaves 0 and when it returns to 0.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // The "Strings" list of a form description: Items.Strings = ('one' 'two').
    void DefineProperties(TFiler* filer) override;

    static std::vector<std::string> SplitCommaText(std::string_view text);
    static std::string JoinCommaText(const std::vector<std::string>& items);

protected:
    virtual void SetUpdateState(bool updating);               // the base does nothing
    void Error(const std::string& message, int index) const;  // raises EStringListError

    // Runs `edit` inside BeginUpdate/EndUpdate; EndUpdate also runs when it raises.
    template <class Edit>
    void AsOneChange(Edit&& edit)
    {
        BeginUpdate();
        try {
            edit();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }

private:
    void ReadStrings(TReader& reader);
    void WriteStrings(TWriter& writer) const;

    int FUpdateCount = 0;
};

class EStringListError : public EListError {
public:
    using EListError::EListError;
};
