#pragma once
// Shared helpers of the settings-value tests: raw registry access in the scratch prefix, keys
// the tests own and clean, a snapshot of the system's screen-saver values, and a controller
// that records what it is told.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/core/MetaClass.h"
#include "classlib/core/PropertyAccess.h"
#include "runtime/Scrb4_values.h"

namespace values_test {

// The project name the tests expand "<project>" to, and the key their values live in.
inline constexpr const char* kProject = "SkyvaneValuesTest";
inline constexpr const char* kProjectKey = "Software\\Drowsel\\SkyvaneValuesTest";

// Raw registry data as another program may have left it.
struct TRawValue {
    DWORD Type = REG_NONE;
    std::vector<unsigned char> Data;
};
void WriteRaw(const std::string& path, DWORD type, const std::vector<unsigned char>& data);
void WriteRawString(const std::string& path, const std::string& text, DWORD type = REG_SZ);
void WriteRawDword(const std::string& path, DWORD value);
std::optional<TRawValue> ReadRaw(const std::string& path);
// The stored REG_SZ text (without its terminator); fails the test when the type differs.
std::string StoredString(const std::string& path);
DWORD StoredDword(const std::string& path);
void DeleteRaw(const std::string& path);
bool KeyExists(const std::string& key);
void DeleteKeyTree(const std::string& key);

// A key the test owns: emptied when made and deleted at the end.
class TScratchKey {
public:
    explicit TScratchKey(std::string key);
    ~TScratchKey();
    const std::string& Key() const { return FKey; }
    std::string Path(const std::string& valueName) const { return FKey + "\\" + valueName; }

private:
    std::string FKey;
};

// Saves the named values of a key and puts them back (or removes them) at the end.
class TSavedValues {
public:
    TSavedValues(std::string key, std::vector<std::string> names);
    ~TSavedValues();

private:
    std::string FKey;
    std::vector<std::pair<std::string, std::optional<TRawValue>>> FSaved;
};

// The system's screen-saver values the system values read and write, saved and cleared.
class TSystemValuesScratch {
public:
    TSystemValuesScratch();
    ~TSystemValuesScratch();

private:
    TSavedValues FScreenSavers;
    TSavedValues FDesktop;
};

// Makes "<project>" expand to kProject for the life of the object.
class TProjectName {
public:
    explicit TProjectName(const char* name = kProject);
    ~TProjectName();

private:
    TScrProjectNameProc FPrevious;
};

// Records the calls a controller makes of its events, in order: "link(Speed)", "name(Speed)",
// "range(none)", "notify(Speed){link,name,range}". Sender names are the value's Name or none.
class TEventLog {
public:
    void Attach(TScrValueController* controller);
    std::vector<std::string> Take();
    const std::vector<std::string>& Calls() const { return FCalls; }
    // Number of OnNotify calls.
    int NotifyCount() const;

    void Range(TObject* sender) { Add("range", sender); }
    void Name(TObject* sender) { Add("name", sender); }
    void Change(TObject* sender) { Add("change", sender); }
    void Link(TObject* sender) { Add("link", sender); }
    void Remove(TObject* sender) { Add("remove", sender); }
    void Notify(TObject* sender, TValueNotifications notifications);

private:
    void Add(const std::string& what, TObject* sender, const std::string& extra = "");
    std::vector<std::string> FCalls;
};

std::string SetText(TValueNotifications notifications);

// What most value tests stand on: "<project>" expanding to the test project, its key emptied
// and deleted, a module owning the values, and a log of what controllers are told.
class TValueFixture : public ::testing::Test {
protected:
    ~TValueFixture() override
    {
        if (FModule) FModule->Free();
    }

    template <class V>
    V* Make(const std::string& name = "Setting", TComponent* owner = nullptr)
    {
        auto* value = new V(owner ? owner : FModule);
        value->SetName(name);
        return value;
    }
    // Delivers and forgets what the value has pending (an empty update bracket).
    static void Flush(TScrValue* value);
    // Links a recording controller; with `flush`, what the value had pending is delivered and
    // forgotten as well, so that the log starts empty.
    TScrValueController* Watch(TScrValue* value, bool flush = true);

    TProjectName FProject;
    TScratchKey FKey{kProjectKey};
    TComponent* FModule = new TComponent(nullptr);
    TEventLog FLog;
};

// A controller kind of its own: accepts only integer values and counts its V... calls.
class TIntegerOnlyController : public TScrValueController {
public:
    explicit TIntegerOnlyController(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void SetValue(TScrValue* value) override;
    void VChange() override;
    int ChangeCalls = 0;
};

}  // namespace values_test
