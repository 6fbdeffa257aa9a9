#include "classlib/controls/PaintScope.h"

#include <algorithm>
#include <utility>

#include "classlib/controls/WinControl.h"

namespace {

TPaintScope* gInnermost = nullptr;  // the library's windows live on one thread

}  // namespace

TPaintScope::TPaintScope() : FOuter(gInnermost) { gInnermost = this; }

TPaintScope::~TPaintScope()
{
    // Closed before painting: whatever the painting changes goes to the scope outside.
    gInnermost = FOuter;
    for (const TArea& area : std::exchange(FAreas, {})) {
        try {
            Paint(area);  // reports its own failures
        } catch (...) {
            // Only a failure report that failed itself lands here: it has nowhere left to go,
            // and a destructor must not throw.
        }
    }
}

bool TPaintScope::Defer(TWinControl* window, const RECT& area)
{
    if (!gInnermost) return false;
    auto& areas = gInnermost->FAreas;
    // One area per window, the union of what changed: a text moving a few pixels covers
    // nearly the same place twice.
    const auto found = std::find_if(areas.begin(), areas.end(), [&](const TArea& a) { return a.Window == window; });
    if (found == areas.end())
        areas.push_back({window, window->Handle(), area});
    else
        UnionRect(&found->Area, &found->Area, &area);
    return true;
}

void TPaintScope::PaintNow(TWinControl* window)
{
    for (TPaintScope* scope = gInnermost; scope; scope = scope->FOuter) {
        auto& areas = scope->FAreas;
        const auto found = std::find_if(areas.begin(), areas.end(), [&](const TArea& a) { return a.Window == window; });
        if (found == areas.end()) continue;
        const TArea area = *found;
        areas.erase(found);
        Paint(area);
    }
}

void TPaintScope::Paint(const TArea& area)
{
    if (FindControl(area.Handle) == area.Window) area.Window->PaintArea(area.Area);
}
