#include "runtime/values/SysCorners.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"
#include "runtime/values/StoredForms.h"
#include "runtime/values/SysValues.h"

namespace {

std::string CornersPath() { return std::string(kScrScreenSaversKey) + "\\Mouse Corners"; }

bool IsCorner(TScrCorner corner) { return corner >= scTopLeft && corner <= scBotLeft; }

}  // namespace

TClass TScrVSysCorners::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVSysCorners, TScrVCustomString>("TScrVSysCorners").Build();
    return meta;
}

TScrVSysCorners::TScrVSysCorners(TComponent* owner) : TScrVCustomString(owner) {}

std::string TScrVSysCorners::CleanString(const std::string& text) { return CleanCornersText(text); }

void TScrVSysCorners::SetValue(const std::string& value) { TScrVCustomString::SetValue(CleanString(value)); }

void TScrVSysCorners::SetCorner(TScrCorner corner, TScrCornerMode mode)
{
    // Another controller may have stored any text through the string interface: the corner
    // is set in the cleaned string, never past its end.
    std::string corners = CleanString(GetValue());
    if (!IsCorner(corner)) return;
    corners[corner] = mode == scmNow ? 'Y' : mode == scmNever ? 'N' : '-';
    SetValue(corners);
}

TScrCornerMode TScrVSysCorners::GetCorner(TScrCorner corner) const
{
    if (!IsCorner(corner)) return scmDefault;
    // Cleaned again because text set through the base class skips this class's SetValue, and
    // content not loaded yet may be shorter than four characters.
    const char c = CleanString(Content())[corner];
    return c == 'Y' ? scmNow : c == 'N' ? scmNever : scmDefault;
}

void TScrVSysCorners::LoadFromRegistry()
{
    SetUpdating(true);
    std::string stored;
    LoadContent(ReadRegistryString(CornersPath(), stored) ? CleanString(stored) : kScrNoCorners);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysCorners::SaveToRegistry()
{
    ValueNeeded();
    // The agents read exactly four characters, whatever text a string controller left here.
    WriteRegistryString(CornersPath(), CleanString(GetValue()));
    NotifyHots();
}
