/*
 * Offers display modes as a list and keeps the chosen one as a position in it, stored as the
 * mode's text. FRequested holds the dimensions last asked for, apart from the position, so that
 * IndexFromDimensions can find the nearest entry again after the list has changed. The list is
 * built on first use and discarded when the depth or 3dfx setting changes. SetIndex takes a
 * position directly and records its dimensions; loading and the dimension setters go through the
 * search.
 */
#include "runtime/values/ScreenModeValue.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "runtime/values/Registry.h"
#include "runtime/values/StoredForms.h"

namespace {

// Records sort by width, then height, then depth, a depth of -1 counting as 0.
auto SortKey(const TScrScreenModeRec& mode)
{
    return std::make_tuple(mode.Width, mode.Height, mode.Bpp == -1 ? 0 : mode.Bpp);
}

std::int64_t Distance(int a, int b)
{
    // Widening one operand first makes the subtraction 64-bit, so int inputs at opposite extremes
    // cannot overflow.
    return std::llabs(static_cast<std::int64_t>(a) - b);
}

}  // namespace

TClass TScrVScreenMode::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVScreenMode, TScrValue>("TScrVScreenMode")
            .Property("DefWidth", &TScrVScreenMode::DefWidth, &TScrVScreenMode::SetDefWidth)
            .Default(-1)
            .Property("DefHeight", &TScrVScreenMode::DefHeight, &TScrVScreenMode::SetDefHeight)
            .Default(-1)
            .Property("DefBpp", &TScrVScreenMode::DefBpp, &TScrVScreenMode::SetDefBpp)
            .Default(-1)
            .Property("IgnoreBpp", &TScrVScreenMode::IgnoreBpp, &TScrVScreenMode::SetIgnoreBpp)
            .Default(true)
            .Property("For3dfx", &TScrVScreenMode::For3dfx, &TScrVScreenMode::SetFor3dfx)
            .Default(false)
            .Property("RegistryPath", &TScrVScreenMode::GetRegistryPath, &TScrVScreenMode::SetRegistryPath)
            .Build();
    return meta;
}

TScrVScreenMode::TScrVScreenMode(TComponent* owner) : TScrValue(owner) {}

// ------------------------------------------------------------------------------- mode list

void TScrVScreenMode::BuildModeList()
{
    FModeList = std::make_unique<std::vector<TScrScreenModeRec>>();
    auto& list = *FModeList;
    if (FFor3dfx) {
        list = {{512, 384, -1}, {640, 480, -1}, {800, 600, -1}, {1024, 768, -1}};
        return;
    }
    list.push_back(TScrScreenModeRec{});  // "normal"
    TScrScreenModeRec mode;
    for (int number = 0; ScrEnumDisplayMode(number, mode); ++number) {
        bool duplicate = false;
        // With depth ignored, 800x600 at 16 and at 32 bits become one entry of depth -1; otherwise
        // both stay.
        for (const TScrScreenModeRec& known : list)
            if (known.Width == mode.Width && known.Height == mode.Height &&
                (DepthIgnored() || known.Bpp == mode.Bpp))
                duplicate = true;
        if (duplicate) continue;
        const TScrScreenModeRec record{mode.Width, mode.Height, DepthIgnored() ? -1 : mode.Bpp};
        auto place = list.begin();
        // Each record goes before the first larger key: 640x480 at 24 bits lands between the 16
        // and 32 bit entries.
        while (place != list.end() && !(SortKey(*place) > SortKey(record)))
            ++place;
        list.insert(place, record);
    }
}

// The reference lasts until DiscardModeList, so it must not be held across a change of IgnoreBpp
// or For3dfx.
const std::vector<TScrScreenModeRec>& TScrVScreenMode::GetModeList()
{
    if (!FModeList) BuildModeList();
    return *FModeList;
}

void TScrVScreenMode::DiscardModeList()
{
    FModeList.reset();
}

int TScrVScreenMode::GetCount()
{
    return static_cast<int>(GetModeList().size());
}

TScrScreenModeRec TScrVScreenMode::GetModes(int index)
{
    const auto& list = GetModeList();
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------- the content

int TScrVScreenMode::GetIndex()
{
    ValueNeeded();
    return FIndex;
}

void TScrVScreenMode::SetIndex(int index)
{
    // Recorded before vnChange goes out, so a controller that calls a dimension setter in response
    // works from the new dimensions.
    FRequested = GetModes(index);
    SetIndexLightly(index);
}

void TScrVScreenMode::SetIndexLightly(int index)
{
    if (index == FIndex) return;
    FIndex = index;
    Changed(vnChange);
}

void TScrVScreenMode::SetDimensions(int width, int height, int bpp)
{
    FRequested = {width, height, bpp};
    SetIndexLightly(IndexFromDimensions(width, height, bpp));
}

void TScrVScreenMode::SetWidth(int width)
{
    // Compares with the request, not with the entry chosen for it: after asking for 1000 and
    // getting 1024, setting 1024 still updates FRequested.
    if (width != FRequested.Width) SetDimensions(width, FRequested.Height, FRequested.Bpp);
}

void TScrVScreenMode::SetHeight(int height)
{
    if (height != FRequested.Height) SetDimensions(FRequested.Width, height, FRequested.Bpp);
}

void TScrVScreenMode::SetBpp(int bpp)
{
    if (bpp != FRequested.Bpp) SetDimensions(FRequested.Width, FRequested.Height, bpp);
}

int TScrVScreenMode::IndexFromDimensions(int width, int height, int bpp)
{
    const auto& list = GetModeList();
    // Unrequested dimensions are measured against the current screen mode, or against 800x600 for
    // 3dfx, where only the depth comes from the screen.
    TScrScreenModeRec reference{800, 600, -1};
    if (!FFor3dfx || bpp == -1) {
        const TScrScreenModeRec current = ScrCurrentScreenMode();
        if (!FFor3dfx) reference = current;
        reference.Bpp = current.Bpp;
    }
    int best = 0;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    for (size_t i = 0; i < list.size(); ++i) {
        const TScrScreenModeRec& mode = list[i];
        std::int64_t score = 0;
        // An unrequested dimension prefers the current one, and any mode to "normal" less
        // than "normal" itself.
        if (width == -1) {
            // With nothing requested, "normal" scores 0 and the current mode 2 + 2 = 4, so
            // "normal" wins. With only width 1024 requested on a 1024x768 screen, "normal" scores
            // 1025 and 1024x768 scores 2.
            if (mode.Width != -1) score += Distance(reference.Width, mode.Width) + 2;
        } else {
            score += Distance(width, mode.Width);
        }
        if (height == -1) {
            if (mode.Height != -1) score += Distance(reference.Height, mode.Height) + 2;
        } else {
            score += Distance(height, mode.Height);
        }
        if (!DepthIgnored()) {
            if (bpp == -1) {
                if (mode.Bpp != -1) score += Distance(reference.Bpp, mode.Bpp);
            } else {
                // The factor puts depth before size: for 800x600 at 16 bits, the same size at 32
                // bits scores 80000, while 1024x768 at 16 bits scores 224 + 168 = 392 and wins.
                score += Distance(bpp, mode.Bpp) * 5000;
            }
        }
        // The strict comparison gives a tie to the earlier entry.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::string TScrVScreenMode::StringFromIndex(int index)
{
    const auto& list = GetModeList();
    if (index < 0 || index >= static_cast<int>(list.size())) return "";
    return StoredScreenModeText(list[static_cast<size_t>(index)], DepthIgnored());
}

std::string TScrVScreenMode::GetCaption()
{
    return StringFromIndex(GetIndex());
}

// ---------------------------------------------------------------------------- the settings

void TScrVScreenMode::SetDefWidth(int width)
{
    FDefWidth = width;
    if (IsDesigning()) SetWidth(width);
}

void TScrVScreenMode::SetDefHeight(int height)
{
    FDefHeight = height;
    if (IsDesigning()) SetHeight(height);
}

void TScrVScreenMode::SetDefBpp(int bpp)
{
    FDefBpp = bpp;
    if (IsDesigning()) SetBpp(bpp);
}

// Runs `apply`, which changes a listing setting, then chooses again from FRequested in the rebuilt
// list. Before the first load there is no position to correct, as loading will choose one. The
// bracket lets vnChange and vnRange go out as one set, after the new position is in place.
template <class Apply>
void TScrVScreenMode::ChangeListing(Apply apply)
{
    SetUpdating(true);
    DiscardModeList();
    if (ValueLoaded()) {
        // The position is made invalid first, so that choosing again always reports a change.
        FIndex = -1;
        apply();
        SetIndexLightly(IndexFromDimensions(FRequested.Width, FRequested.Height, FRequested.Bpp));
    } else {
        apply();
    }
    Changed(vnRange);
    SetUpdating(false);
}

void TScrVScreenMode::SetIgnoreBpp(bool ignore)
{
    if (ignore == FIgnoreBpp) return;
    ChangeListing([&] { FIgnoreBpp = ignore; });
}

void TScrVScreenMode::SetFor3dfx(bool for3dfx)
{
    if (for3dfx == FFor3dfx) return;
    ChangeListing([&] { FFor3dfx = for3dfx; });
}

// --------------------------------------------------------------------------- stored form

void TScrVScreenMode::LoadFromRegistry()
{
    SetUpdating(true);
    FRequested = {FDefWidth, FDefHeight, FDefBpp};
    std::string text;
    if (ReadRegistryString(GetRegistryPath(), text)) {
        ReadStoredScreenMode(text, FRequested);  // what does not read leaves the defaults
    }
    // Assigned directly because SetIndexLightly would raise vnChange on a first load whenever the
    // position differs from the initial one.
    FIndex = IndexFromDimensions(FRequested.Width, FRequested.Height, FRequested.Bpp);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVScreenMode::SaveToRegistry()
{
    ValueNeeded();
    // The listed entry is saved, not the request: 1000x700 matched to 1024x768 is stored as
    // 1024x768. Caption and stored form are one text, so a change to its wording must still be
    // readable by LoadFromRegistry.
    WriteRegistryString(GetRegistryPath(), GetCaption());
}
