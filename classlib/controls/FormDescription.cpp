#include "classlib/controls/FormDescription.h"

#include <windows.h>

#include <map>

#include "classlib/core/Component.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/MetaClass.h"
#include "classlib/core/StrUtils.h"

namespace {

std::map<std::string, std::string>& Registered()
{
    // Never destroyed: forms may be read during static destruction.
    static auto* texts = new std::map<std::string, std::string>();
    return *texts;
}

bool FindResourceText(const std::string& name, std::string& text)
{
    // A null name gives the module of the running executable, so a resource stored in a DLL is not
    // found here.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!resource) return false;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    text.assign(static_cast<const char*>(data), SizeofResource(module, resource));
    // Resource compilers may pad with zeros.
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return true;
}

}  // namespace

void RegisterFormDescription(std::string_view className, std::string text)
{
    // Registering a class name again replaces its earlier text.
    Registered()[UpperCase(std::string(className))] = std::move(text);
}

void UnregisterFormDescription(std::string_view className) { Registered().erase(UpperCase(std::string(className))); }

bool FindFormDescription(std::string_view className, std::string& text)
{
    const auto it = Registered().find(UpperCase(std::string(className)));
    if (it != Registered().end()) {
        text = it->second;
        return true;
    }
    return FindResourceText(std::string(className), text);
}

namespace {

// `include 'Name'` in a description reads the text stored under that name, found the same way.
const bool gIncludesInstalled = [] {
    SetIncludedDescriptionSource(&FindFormDescription);
    return true;
}();

}  // namespace

bool ReadClassDescription(TComponent* root, TClass stopClass)
{
    std::string text;
    // The loop ends at the first class with a text, so an ancestor's text is not read in addition
    // to a descendant's.
    for (TClass cls = root->ClassType(); cls && cls != stopClass; cls = cls->ClassParent()) {
        if (FindFormDescription(cls->ClassName(), text)) {
            ReadComponentFromText(root, text);
            return true;
        }
    }
    return false;
}
