#pragma once
// TNotifyCorners: the hot-corners picker. Four small pictures in the corners of the control
// show the action of each screen corner (the corners string, see HotCorners.h); a click on
// one opens a menu with "Now", "Never" and "Default", and the choice changes the picture and
// the string and fires OnCornerChange. When no system agent runs the pictures are veiled
// (every second pixel in the background colour) and clicks open nothing.
//
// The pictures come from a bitmap of two columns (images, then masks: black where the image
// shows) and three rows ("Y", "N", "-"): the built-in "SCRCORNERS" (cells 24 x 22) or a
// replacement Picture, whose cells are its width / 2 by its height / 3.

#include <string>

#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Menus.h"
#include "classlib/core/Event.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Picture.h"
#include "runtime/scrb4/HotCorners.h"

class TNotifyCorners : public TCustomControl {
public:
    explicit TNotifyCorners(TComponent* owner);
    ~TNotifyCorners() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    static TCornerAction CornerActionFromChar(char c);
    static char CharFromCornerAction(TCornerAction action);

    // Corners 0 to 3 (top-left, top-right, bottom-right, bottom-left); others are caDefault
    // and cannot be set.
    virtual TCornerAction GetCorner(int corner) const;
    virtual void SetCorner(int corner, TCornerAction action);
    TCornerAction GetTopLeft() const { return GetCorner(scTopLeft); }
    void SetTopLeft(TCornerAction action) { SetCorner(scTopLeft, action); }
    TCornerAction GetTopRight() const { return GetCorner(scTopRight); }
    void SetTopRight(TCornerAction action) { SetCorner(scTopRight, action); }
    TCornerAction GetBotRight() const { return GetCorner(scBotRight); }
    void SetBotRight(TCornerAction action) { SetCorner(scBotRight, action); }
    TCornerAction GetBotLeft() const { return GetCorner(scBotLeft); }
    void SetBotLeft(TCornerAction action) { SetCorner(scBotLeft, action); }

    // Sets all four corners from a text of any length (missing corners "-"), raising at most
    // one OnCornerChange.
    virtual void SetCornersFromString(const std::string& text);
    virtual std::string GetStringFromCorners() const;

    // An update bracket: changes made inside it fire OnCornerChange once, when the outermost
    // bracket closes.
    virtual void SetUpdating(bool updating);
    // Whether a system agent watches the corners; this class always says yes.
    virtual bool AreHotServicesRunning();

    // The cell of a corner in client coordinates.
    virtual TRect GetCornerRect(int corner);

    // Color (clBackground at first) is the background and the colour of the veil.
    TPicture* Picture() const { return FPicture; }
    // Copies `picture` (null: none, back to the built-in picture).
    virtual void SetPicture(TPicture* picture);
    virtual void RestorePicture(TPicture* picture);

    // The corner menu and its items (Now, Never, Default).
    TPopupMenu* CornerMenu() const { return FMenu; }
    // The corner the menu was opened for last; -1 keeps the menu's items from acting.
    int MenuCorner() const { return FMenuCorner; }
    void SetMenuCorner(int corner) { FMenuCorner = corner; }

    void WndProc(TMessage& message) override;
    void BeforeDestruction() override;

    TNotifyEvent OnCornerChange;

protected:
    // Fires OnCornerChange.
    virtual void Changed();
    // A menu item's OnClick: gives the menu's corner the item's action (its tag's letter).
    virtual void CornerClick(TObject* sender);
    virtual void PictureChanged(TObject* sender);
    void Paint() override;

private:
    // The bitmap drawn from: a usable replacement Picture, else the built-in one (null when
    // that is missing too).
    TBitmap* SourceBitmap();
    // The replacement Picture's bitmap when it holds a bitmap of at least one pixel per cell.
    TBitmap* ReplacementBitmap() const;
    TMenuItem* AddItem(const char* caption, char letter);
    TMenuItem* ItemOf(char letter) const;
    // Opens the corner menu for the corner under (x, y) and acts on the choice once the menu
    // has closed. False when the control was freed meanwhile.
    bool OpenCornerMenu(int x, int y);

    TBitmap* FDefaultBitmap = nullptr;
    bool FDefaultLoaded = false;
    int FUpdating = 0;
    bool FChangePending = false;
    TPopupMenu* FMenu;
    TMenuItem* FItemNow;
    TMenuItem* FItemNever;
    TMenuItem* FItemDefault;
    int FMenuCorner = 0;
    std::string FCorners = kScrNoCorners;
    TPicture* FPicture;
    // Set while the corner menu is open; tells the menu's caller that the control is gone.
    bool* FFreedFlag = nullptr;
};
