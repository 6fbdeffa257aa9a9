/*
 * Lets the value tests plant, read back and clear raw registry data under HKEY_CURRENT_USER, and
 * records what value controllers report. The typed writers build byte vectors for WriteRaw, and
 * the Stored readers check the type of what ReadRaw returns. TScratchKey, TSavedValues and
 * TProjectName clean up or restore shared state when destroyed, so they must outlive the code that
 * relies on them. Watch hooks a controller to the fixture's TEventLog, which Take empties between
 * steps.
 */
#include "tests/runtime/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

#include "classlib/core/ClassBuilder.h"

namespace values_test {

namespace {

// RegCreateKeyExA opens an existing key or creates it with its missing parents. The caller closes
// the handle; null means failure.
HKEY CreateKey(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return handle;
}

}  // namespace

// Stores the bytes exactly as given, even if they do not fit the type. A failed ASSERT returns
// from this function only, so the calling test runs on.
void WriteRaw(const std::string& path, DWORD type, const std::vector<unsigned char>& data)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    HKEY handle = CreateKey(key);
    ASSERT_NE(handle, nullptr) << key;
    ASSERT_EQ(RegSetValueExA(handle, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

void WriteRawString(const std::string& path, const std::string& text, DWORD type)
{
    std::vector<unsigned char> data(text.begin(), text.end());
    data.push_back(0);
    WriteRaw(path, type, data);
}

void WriteRawDword(const std::string& path, DWORD value)
{
    std::vector<unsigned char> data(4);
    memcpy(data.data(), &value, 4);
    WriteRaw(path, REG_DWORD, data);
}

std::optional<TRawValue> ReadRaw(const std::string& path)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    TRawValue raw;
    DWORD size = 0;
    // The first call asks for the size, the second fetches the data. A value without data comes
    // back as a type with an empty vector, a missing one as nullopt.
    LONG result = RegQueryValueExA(handle, name.c_str(), nullptr, &raw.Type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        raw.Data.resize(size);
        result = RegQueryValueExA(handle, name.c_str(), nullptr, &raw.Type, raw.Data.data(), &size);
    }
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return raw;
}

std::string StoredString(const std::string& path)
{
    auto raw = ReadRaw(path);
    if (!raw) {
        ADD_FAILURE() << path << " is not stored";
        return "<missing>";
    }
    EXPECT_EQ(raw->Type, static_cast<DWORD>(REG_SZ)) << path;
    EXPECT_FALSE(raw->Data.empty()) << path;
    EXPECT_EQ(raw->Data.back(), 0) << path << " has no terminating zero";
    return std::string(raw->Data.begin(), raw->Data.end() - (raw->Data.empty() ? 0 : 1));
}

DWORD StoredDword(const std::string& path)
{
    auto raw = ReadRaw(path);
    if (!raw) {
        ADD_FAILURE() << path << " is not stored";
        return 0xDEADBEEF;
    }
    EXPECT_EQ(raw->Type, static_cast<DWORD>(REG_DWORD)) << path;
    EXPECT_EQ(raw->Data.size(), 4u) << path;
    DWORD value = 0;
    // Copies at most four bytes, so longer data cannot overrun `value`, and shorter data fills its
    // low bytes: 34 12 (hex) gives 0x1234.
    memcpy(&value, raw->Data.data(), raw->Data.size() < 4 ? raw->Data.size() : 4);
    return value;
}

void DeleteRaw(const std::string& path)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS) return;
    RegDeleteValueA(handle, name.c_str());
    RegCloseKey(handle);
}

bool KeyExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

void DeleteKeyTree(const std::string& key)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}

namespace {

// Deletes `key` when it holds neither values nor subkeys.
void DeleteKeyIfEmpty(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return;
    DWORD subkeys = 0, values = 0;
    LONG result = RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                   nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    // RegDeleteKeyA refuses a key with subkeys but would delete one that holds values, so the
    // value count is the check that protects data.
    if (result == ERROR_SUCCESS && subkeys == 0 && values == 0) RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace

TScratchKey::TScratchKey(std::string key) : FKey(std::move(key))
{
    DeleteKeyTree(FKey);
}

TScratchKey::~TScratchKey()
{
    DeleteKeyTree(FKey);
    EXPECT_FALSE(KeyExists(FKey)) << FKey << " was left behind";
    // The parents the values made on the way ("Software\Drowsel"), when nothing else is there.
    std::string parent = FKey;
    // Each pass cuts off the last component: "Software\Drowsel\SkyvaneValuesTest" becomes
    // "Software\Drowsel", deleted if empty, then "Software", which is left alone. The order
    // matters, as a parent can become empty only once its child is gone.
    for (auto slash = parent.rfind('\\'); slash != std::string::npos && parent != "Software";
         slash = parent.rfind('\\')) {
        parent.erase(slash);
        if (parent == "Software") break;
        DeleteKeyIfEmpty(parent);
    }
}

TSavedValues::TSavedValues(std::string key, std::vector<std::string> names) : FKey(std::move(key))
{
    // A value that cannot be read is kept as nullopt, which tells the destructor to delete it
    // instead of writing it back.
    for (auto& name : names)
        FSaved.emplace_back(name, ReadRaw(FKey + "\\" + name));
}

TSavedValues::~TSavedValues()
{
    for (auto& [name, saved] : FSaved) {
        const std::string path = FKey + "\\" + name;
        if (saved)
            WriteRaw(path, saved->Type, saved->Data);
        else
            DeleteRaw(path);
    }
}

TSystemValuesScratch::TSystemValuesScratch()
    : FScreenSavers(kScrScreenSaversKey, {"Password Delay", "Password Delay Index", "Mouse Threshold",
                                          "Mouse Threshold Index", "Mute", "Active Config"}),
      FDesktop("Control Panel\\Desktop", {"ScreenSaveUsePassword"})
{
    // The members took their snapshots before this body runs. Every name cleared here must also
    // stand in the lists above, or its old value would be lost.
    for (const char* name : {"Password Delay", "Password Delay Index", "Mouse Threshold",
                             "Mouse Threshold Index", "Mute", "Active Config"})
        DeleteRaw(std::string(kScrScreenSaversKey) + "\\" + name);
    DeleteRaw("Control Panel\\Desktop\\ScreenSaveUsePassword");
}

TSystemValuesScratch::~TSystemValuesScratch() = default;

TProjectName::TProjectName(const char* name) : FPrevious(ScrProjectNameProc)
{
    // Static so that the lambda reaches the name without a capture; all objects therefore share
    // the name set last.
    static std::string current;
    current = name;
    ScrProjectNameProc = [] { return current; };
}

TProjectName::~TProjectName()
{
    ScrProjectNameProc = FPrevious;
}

void TEventLog::Attach(TScrValueController* controller)
{
    // The handlers point at this log, so it must outlive the controller's events. With several
    // controllers attached, entries mix in call order and do not tell which one spoke.
    controller->OnRange = TNotifyEvent(this, &TEventLog::Range);
    controller->OnName = TNotifyEvent(this, &TEventLog::Name);
    controller->OnChange = TNotifyEvent(this, &TEventLog::Change);
    controller->OnLink = TNotifyEvent(this, &TEventLog::Link);
    controller->OnRemove = TNotifyEvent(this, &TEventLog::Remove);
    controller->OnNotify = TValueNotifyEvent(this, &TEventLog::Notify);
}

std::vector<std::string> TEventLog::Take()
{
    std::vector<std::string> calls;
    calls.swap(FCalls);
    return calls;
}

int TEventLog::NotifyCount() const
{
    int count = 0;
    for (const auto& call : FCalls)
        if (call.rfind("notify", 0) == 0) ++count;
    return count;
}

void TEventLog::Notify(TObject* sender, TValueNotifications notifications)
{
    Add("notify", sender, SetText(notifications));
}

void TEventLog::Add(const std::string& what, TObject* sender, const std::string& extra)
{
    auto* component = dynamic_cast<TComponent*>(sender);
    std::string name = sender == nullptr ? "none" : component ? component->Name() : sender->ClassName();
    FCalls.push_back(what + "(" + name + ")" + extra);
}

std::string SetText(TValueNotifications notifications)
{
    // Indexed by the numeric value of TValueNotification, so the order must match that
    // enumeration. A set of name and remove gives "{name,remove}", an empty one "{}".
    static const char* const names[] = {"range", "name", "change", "link", "remove"};
    std::string text = "{";
    for (int i = 0; i < 5; ++i) {
        if (!notifications.Contains(static_cast<TValueNotification>(i))) continue;
        if (text.size() > 1) text += ",";
        text += names[i];
    }
    return text + "}";
}

TClass TIntegerOnlyController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TIntegerOnlyController, TScrValueController>("TIntegerOnlyController").Build();
    return meta;
}

TIntegerOnlyController::TIntegerOnlyController(TComponent* owner) : TScrValueController(owner) {}

void TIntegerOnlyController::SetValue(TScrValue* value)
{
    // Null passes so that the controller can still be unlinked; a value of another kind is dropped
    // silently and the present link stays.
    if (value == nullptr || value->InheritsFrom(TScrVCustomInteger::StaticClass()))
        TScrValueController::SetValue(value);
}

void TIntegerOnlyController::VChange()
{
    ++ChangeCalls;
    TScrValueController::VChange();
}

void TValueFixture::Flush(TScrValue* value)
{
    value->SetUpdating(true);
    value->SetUpdating(false);
}

TScrValueController* TValueFixture::Watch(TScrValue* value, bool flush)
{
    auto* controller = new TScrValueController(FModule);
    // Attached before SetValue, so the events of linking reach the log as well and the Take below
    // discards them, whatever `flush` says.
    FLog.Attach(controller);
    controller->SetValue(value);
    if (flush) Flush(value);
    FLog.Take();
    return controller;
}

}  // namespace values_test
