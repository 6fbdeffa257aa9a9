#include "runtime/controls/NotifyCorners.h"

#include "classlib/core/ClassBuilder.h"

namespace {

// The cell size of the built-in picture (48 x 66: two columns, three rows).
constexpr int kBuiltInCellWidth = 24;
constexpr int kBuiltInCellHeight = 22;

// The picture's row of an action's letter.
int RowOf(char letter) { return letter == 'Y' ? 0 : letter == 'N' ? 1 : 2; }

bool IsCorner(int corner) { return corner >= 0 && corner <= 3; }

// Watches, for the length of a scope, whether the control that holds `slot` is freed (its
// BeforeDestruction sets the flag `slot` points at). A watch further out hears of it too.
// The scope may return or raise: the control, if it lives, watches as it did before.
class TFreeWatch {
public:
    explicit TFreeWatch(bool*& slot) : FSlot(slot), FOuter(slot) { FSlot = &FFreed; }
    ~TFreeWatch()
    {
        if (!FFreed)
            FSlot = FOuter;
        else if (FOuter)
            *FOuter = true;
    }
    TFreeWatch(const TFreeWatch&) = delete;
    TFreeWatch& operator=(const TFreeWatch&) = delete;

    bool Freed() const { return FFreed; }

private:
    bool*& FSlot;  // inside the control: not touched once it is freed
    bool* const FOuter;
    bool FFreed = false;
};

}  // namespace

TClass TNotifyCorners::StaticClass()
{
    static const TClass meta = TClassBuilder<TNotifyCorners, TCustomControl>("TNotifyCorners")
                                   .Property("Color", &TNotifyCorners::Color, &TNotifyCorners::SetColor)
                                   .Default(clBackground)
                                   .Property("ParentColor", &TNotifyCorners::ParentColor, &TNotifyCorners::SetParentColor)
                                   .Default(false)
                                   .Property("Picture", &TNotifyCorners::Picture, &TNotifyCorners::SetPicture)
                                   .Property("OnCornerChange", &TNotifyCorners::OnCornerChange)
                                   .Build();
    return meta;
}

TNotifyCorners::TNotifyCorners(TComponent* owner)
    : TCustomControl(owner), FMenu(new TPopupMenu(this)), FPicture(new TPicture())
{
    FItemNow = AddItem("Now", 'Y');
    FItemNever = AddItem("Never", 'N');
    FItemDefault = AddItem("Default", '-');
    FPicture->OnChange = TNotifyEvent(this, &TNotifyCorners::PictureChanged);
    FColor = clBackground;
    FParentColor = false;
    TControlStyle style = ControlStyle();
    // Paint fills the whole client area itself, so nothing behind the control has to be drawn
    // first.
    style.Include(csOpaque);
    SetControlStyle(style);
    SetBounds(Left(), Top(), 160, 120);
}

TNotifyCorners::~TNotifyCorners()
{
    // Still null when SourceBitmap never had to fall back on the built-in picture. The menu is not
    // freed here because it was created with this control as its owner.
    if (FDefaultBitmap) FDefaultBitmap->Free();
    FPicture->Free();
}

void TNotifyCorners::BeforeDestruction()
{
    // The flag is a local variable of a running OpenCornerMenu, which must not touch any member
    // once it is set.
    if (FFreedFlag) *FFreedFlag = true;
    TCustomControl::BeforeDestruction();
}

TMenuItem* TNotifyCorners::AddItem(const char* caption, char letter)
{
    auto* item = new TMenuItem(FMenu);
    item->SetCaption(caption);
    // The letter travels in the tag, and CornerClick reads it back from the low byte.
    item->SetTag(static_cast<unsigned char>(letter));
    item->OnClick = TNotifyEvent(this, &TNotifyCorners::CornerClick);
    FMenu->Items()->Add(item);
    return item;
}

TMenuItem* TNotifyCorners::ItemOf(char letter) const
{
    return letter == 'Y' ? FItemNow : letter == 'N' ? FItemNever : FItemDefault;
}

// ---------------------------------------------------------------------------- the corners

TCornerAction TNotifyCorners::CornerActionFromChar(char c)
{
    return c == 'Y' ? caNow : c == 'N' ? caNever : caDefault;
}

char TNotifyCorners::CharFromCornerAction(TCornerAction action)
{
    return action == caNow ? 'Y' : action == caNever ? 'N' : '-';
}

TCornerAction TNotifyCorners::GetCorner(int corner) const
{
    return IsCorner(corner) ? CornerActionFromChar(FCorners[corner]) : caDefault;
}

void TNotifyCorners::SetCorner(int corner, TCornerAction action)
{
    if (!IsCorner(corner)) return;
    const char letter = CharFromCornerAction(action);
    // Setting the action a corner already has neither repaints nor counts as a change.
    if (FCorners[corner] == letter) return;
    FCorners[corner] = letter;
    if (HandleAllocated()) Invalidate();
    // Noted before the bracket is checked: with a bracket open, this flag is all that tells
    // SetUpdating to report later.
    FChangePending = true;
    if (FUpdating == 0) Changed();
}

void TNotifyCorners::SetCornersFromString(const std::string& text)
{
    // The appended default corners make indexes 0 to 3 valid for a short or empty text: "YN" sets
    // the first two corners and resets the other two. Characters after the fourth are ignored.
    const std::string corners = text + kScrNoCorners;
    SetUpdating(true);
    for (int i = 0; i < 4; ++i) SetCorner(i, CornerActionFromChar(corners[i]));
    SetUpdating(false);
}

std::string TNotifyCorners::GetStringFromCorners() const
{
    std::string corners;
    for (int i = 0; i < 4; ++i) corners += CharFromCornerAction(GetCorner(i));
    return corners;
}

void TNotifyCorners::SetUpdating(bool updating)
{
    if (updating) {
        ++FUpdating;
        return;
    }
    // A close without an open bracket would hold back every later change: ignored.
    if (FUpdating == 0) return;
    // Brackets nest: with two open, the first close only lowers the count to 1 and the second
    // reports. A corner changed and then changed back inside the bracket still counts as a change.
    if (--FUpdating == 0 && FChangePending) Changed();
}

void TNotifyCorners::Changed()
{
    // Cleared before the handler runs, so that a change made by the handler is noted as a new one
    // and not wiped out afterwards.
    FChangePending = false;
    if (OnCornerChange) OnCornerChange(this);
}

bool TNotifyCorners::AreHotServicesRunning() { return true; }

// ------------------------------------------------------------------------------- the menu

void TNotifyCorners::CornerClick(TObject* sender)
{
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || FMenuCorner == -1) return;
    char letter = static_cast<char>(item->Tag() & 0xFF);
    if (letter != 'Y' && letter != 'N') letter = '-';
    SetCorner(FMenuCorner, CornerActionFromChar(letter));
}

void TNotifyCorners::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // The menu opens once the button press has finished, so that it gets the mouse.
        if (AreHotServicesRunning() && !IsDesigning()) PostMessageA(Handle(), WM_APP, 0, message.LParam);
        break;
    case WM_APP:
        // False means that the control no longer exists, so not even the inherited WndProc may
        // run.
        if (Enabled() && !OpenCornerMenu(LOWORD(message.LParam), HIWORD(message.LParam))) return;
        break;
    default: break;
    }
    TCustomControl::WndProc(message);
}

bool TNotifyCorners::OpenCornerMenu(int x, int y)
{
    // Where cells overlap, the last corner wins.
    int corner = -1;
    for (int i = 0; i < 4; ++i)
        if (GetCornerRect(i).Contains(TPoint(x, y))) corner = i;
    if (corner == -1) return true;
    FMenuCorner = corner;
    TMenuItem* current = ItemOf(FCorners[corner]);
    current->SetChecked(true);
    const TPoint at = ClientToScreen(TPoint(x, y));

    // The menu's own loop handles messages, and one of them may free this control: the
    // choice comes back as the menu's result and is acted on only if the control is still
    // there.
    const TFreeWatch watch(FFreedFlag);
    HMENU menu = CreatePopupMenu();
    FMenu->Items()->AppendItemsTo(menu);
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    if (watch.Freed()) return false;
    current->SetChecked(false);
    // The choice runs the change event and the push into a bound value, whose handlers may
    // free this control too, or raise: the watch lasts until they are done, either way.
    TMenuItem* chosen = command ? TMenuItem::FindCommand(command) : nullptr;
    if (chosen && chosen->Parent() == FMenu->Items()) chosen->Click();
    return !watch.Freed();
}

// ---------------------------------------------------------------------------- the picture

void TNotifyCorners::SetPicture(TPicture* picture) { FPicture->Assign(picture); }

void TNotifyCorners::RestorePicture(TPicture* picture) { FPicture->Assign(picture); }

void TNotifyCorners::PictureChanged(TObject*)
{
    if (HandleAllocated()) Invalidate();
}

TBitmap* TNotifyCorners::ReplacementBitmap() const
{
    // Only a bitmap with room for its two columns and three rows of cells replaces the
    // built-in picture; anything else leaves the Picture as it is and draws the built-in one.
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
    // A smaller bitmap would give cells of size 0, as 1 / 2 and 2 / 3 both round down to 0.
    if (!bitmap || bitmap->Empty() || bitmap->Width() < 2 || bitmap->Height() < 3) return nullptr;
    return bitmap;
}

TBitmap* TNotifyCorners::SourceBitmap()
{
    if (TBitmap* replacement = ReplacementBitmap()) return replacement;
    if (!FDefaultLoaded) {
        // Set before the attempt, so a program without the resource is searched only once; the
        // bitmap then stays empty and Paint draws plain boxes.
        FDefaultLoaded = true;
        FDefaultBitmap = new TBitmap();
        HINSTANCE program = GetModuleHandleA(nullptr);
        if (FindResourceA(program, "SCRCORNERS", RT_BITMAP))
            FDefaultBitmap->LoadFromResourceName(program, "SCRCORNERS");
    }
    return FDefaultBitmap->Empty() ? nullptr : FDefaultBitmap;
}

TRect TNotifyCorners::GetCornerRect(int corner)
{
    int w = kBuiltInCellWidth;
    int h = kBuiltInCellHeight;
    if (TBitmap* replacement = ReplacementBitmap()) {
        w = replacement->Width() / 2;
        h = replacement->Height() / 3;
    }
    // In a control of 160 x 120 the built-in bottom-right cell is (136, 98, 160, 120). In one
    // narrower than a cell the right-hand cells start at a negative x.
    const int x = corner == scTopLeft || corner == scBotLeft ? 0 : Width() - w;
    const int y = corner == scTopLeft || corner == scTopRight ? 0 : Height() - h;
    return TRect(x, y, x + w, y + h);
}

void TNotifyCorners::Paint()
{
    const bool hot = AreHotServicesRunning();
    TBitmap* source = SourceBitmap();
    const COLORREF background = ColorToRGB(Color());
    const int width = Width();
    const int height = Height();
    if (width <= 0 || height <= 0) return;

    // Drawn off screen, then copied in one piece.
    TBitmap* buffer = new TBitmap();
    try {
        buffer->SetSize(width, height);
        TCanvas* canvas = buffer->Canvas();
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(TRect(0, 0, width, height));
        HDC dc = canvas->Handle();
        HDC sourceDC = source ? source->Canvas()->Handle() : nullptr;
        for (int i = 0; i < 4; ++i) {
            const TRect cell = GetCornerRect(i);
            const int w = cell.Width();
            const int h = cell.Height();
            const int row = RowOf(FCorners[i]);
            if (sourceDC) {
                // The mask goes first: its black pixels clear the place of the image and its white
                // ones keep the background. The image is then OR-ed into the cleared place. For
                // "N" in the built-in picture, the mask is read from (24, 22) and the image from
                // (0, 22).
                StretchBlt(dc, cell.left, cell.top, w, h, sourceDC, w, row * h, w, h, SRCAND);
                StretchBlt(dc, cell.left, cell.top, w, h, sourceDC, 0, row * h, w, h, SRCPAINT);
                // The start shifts by one on odd rows, which makes a checkerboard: offsets 0, 2, 4
                // on the first row and 1, 3, 5 on the next.
                if (!hot)
                    for (int j = 0; j < h; ++j)
                        for (int x = cell.left + j % 2; x < cell.right; x += 2) SetPixel(dc, x, cell.top + j, background);
            } else {
                HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
                HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
                Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
                // The buffer's own brush and pen go back in; the stock objects need no deleting.
                SelectObject(dc, oldBrush);
                SelectObject(dc, oldPen);
            }
        }
        BitBlt(Canvas()->Handle(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
    } catch (...) {
        buffer->Free();
        throw;
    }
    buffer->Free();
}
