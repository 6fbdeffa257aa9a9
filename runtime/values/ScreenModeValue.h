#pragma once
// TScrVScreenMode: a display resolution a saver wants to run in. It offers the primary
// display's modes as a list of choices (or four fixed modes for cards driven the 3dfx way),
// finds the listed mode nearest to a requested width, height and depth, names each mode
// ("normal", "640x480", "800x600x16") and stores the choice as that name.

#include <memory>
#include <string>
#include <vector>

#include "runtime/values/DisplayModes.h"
#include "runtime/values/ScrValue.h"

class TScrVScreenMode : public TScrValue {
public:
    explicit TScrVScreenMode(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;

    // The mode list, built on first need: "normal" first, then the system's modes sorted by
    // width, height and depth, without duplicates; or the four fixed modes with For3dfx.
    const std::vector<TScrScreenModeRec>& GetModeList();
    void DiscardModeList();
    int GetCount();
    // Record `index`; (-1, -1, -1) for a position outside the list.
    TScrScreenModeRec GetModes(int index);

    // Loads first: the position of the chosen record.
    int GetIndex();
    // Requests record `index`'s dimensions and chooses it.
    void SetIndex(int index);
    // Chooses `index` (vnChange when it differs) without touching the requested dimensions.
    void SetIndexLightly(int index);
    // Requests the dimensions and chooses the nearest record.
    void SetDimensions(int width, int height, int bpp);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBpp(int bpp);
    // The requested dimensions.
    int Width() const { return FRequested.Width; }
    int Height() const { return FRequested.Height; }
    int Bpp() const { return FRequested.Bpp; }
    // The position of the record nearest to the request; the earlier record on a tie, 0 for
    // an empty list. A requested depth outweighs any difference in size.
    int IndexFromDimensions(int width, int height, int bpp);
    // "normal", or width x height (x depth when depths are in use); "" outside the list.
    std::string StringFromIndex(int index);
    std::string GetCaption();

    int DefWidth() const { return FDefWidth; }
    void SetDefWidth(int width);
    int DefHeight() const { return FDefHeight; }
    void SetDefHeight(int height);
    int DefBpp() const { return FDefBpp; }
    void SetDefBpp(int bpp);
    // Modes that differ only in depth are one choice; depth is neither listed, named nor matched.
    bool IgnoreBpp() const { return FIgnoreBpp; }
    void SetIgnoreBpp(bool ignore);
    // The four fixed modes 512x384 to 1024x768 instead of the system's list; depth ignored.
    bool For3dfx() const { return FFor3dfx; }
    void SetFor3dfx(bool for3dfx);

private:
    bool DepthIgnored() const { return FIgnoreBpp || FFor3dfx; }
    void BuildModeList();
    // Rebuilds the list for a changed IgnoreBpp or For3dfx; `apply` stores the new setting.
    template <class Apply>
    void ChangeListing(Apply apply);

    std::unique_ptr<std::vector<TScrScreenModeRec>> FModeList;
    int FDefWidth = -1;
    int FDefHeight = -1;
    int FDefBpp = -1;
    int FIndex = 0;
    bool FIgnoreBpp = true;
    bool FFor3dfx = false;
    TScrScreenModeRec FRequested;
};
