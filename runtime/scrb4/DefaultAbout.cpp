/*
 * Shows an about box built from data in the program: an icon picture computed at compile time and
 * a dialog template assembled in memory. DefaultAboutDialog creates the icon and runs the modal
 * loop; the icon handle travels as the dialog's creation parameter to ScrAboutDialogProc, which
 * keeps it in DWLP_USER and draws it on request. The template leaves the item texts empty, so the
 * procedure sets them at WM_INITDIALOG. Template and procedure meet only through the item ids and
 * must change together.
 */
#include "runtime/scrb4/DefaultAbout.h"

#include <string_view>

namespace {

// Colour indices of the 16-colour palette.
constexpr std::uint8_t kNavy = 4;
constexpr std::uint8_t kYellow = 11;
constexpr std::uint8_t kWhite = 15;

// Compares squared distances, which keeps the test in whole numbers; a point exactly r away counts
// as inside.
constexpr bool Inside(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A yellow crescent moon with a few stars on a night sky.
constexpr std::array<std::uint8_t, 512> MakeIconPicture()
{
    // Pairs of x and y. They are applied after the moon, so a star would win over a moon pixel.
    constexpr int stars[][2] = {{4, 5}, {27, 4}, {24, 26}, {6, 27}, {29, 17}, {12, 2}};
    std::array<std::uint8_t, 512> bits{};
    for (int y = 0; y < kScrAboutIconSize; ++y) {
        for (int x = 0; x < kScrAboutIconSize; ++x) {
            std::uint8_t colour = kNavy;
            // The crescent is one disc minus another. Pixel (8, 16) is 49 from the first centre
            // (limit 121) and 160 from the second (limit 81), so it is yellow; (18, 14) lies in
            // both discs and stays navy.
            if (Inside(x, y, 15, 16, 11) && !Inside(x, y, 20, 12, 9)) colour = kYellow;
            for (const auto& star : stars)
                if (x == star[0] && y == star[1]) colour = kWhite;
            std::uint8_t& byte = bits[y * 16 + x / 2];
            // Two pixels share a byte, the left one in the high half. Pixels (4, 4), a star, and
            // (5, 4), sky, both land in byte 66 and make 0xF4. The OR relies on the array starting
            // at zero and on each pixel being written once.
            byte |= (x % 2 == 0) ? static_cast<std::uint8_t>(colour << 4) : colour;
        }
    }
    return bits;
}

constexpr std::array<std::uint8_t, 512> kIconPicture = MakeIconPicture();

constexpr std::array<const char*, kScrAboutTextLines> kTextLines = {
    "This screen saver was made",  "with Drowsel, the library",    "for making screen savers.",
    "Drowsel is a package with a",  "wizard that generates savers,", "example source code and",
    "extra components to use.",     "Find it on the web at",         "http://drowsel.example/",
};

// Builds the template word by word; items begin on 32-bit boundaries.
class TTemplateWriter {
public:
    void Word(WORD value) { FWords.push_back(value); }
    void DoubleWord(DWORD value)
    {
        // The low word goes first, as a 32-bit value lies in memory on Windows.
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(std::string_view text)
    {
        // Going through unsigned char keeps a character above 127 from being sign-extended into a
        // wrong 16-bit value.
        for (char c : text) Word(static_cast<unsigned char>(c));
        Word(0);
    }
    void AlignToDoubleWord()
    {
        // The buffer counts 16-bit words, so an odd count means the next item would start off a
        // 32-bit boundary.
        if (FWords.size() % 2) Word(0);
    }
    // Appends one item in the field order the dialog manager expects, so no line here can trade
    // places with another. The header must already be complete.
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atomClass)
    {
        AlignToDoubleWord();
        DoubleWord(WS_CHILD | WS_VISIBLE | style);
        DoubleWord(0);  // extended style
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF);  // a predefined class by atom
        Word(atomClass);
        Text("");  // texts are set when the dialog starts
        Word(0);   // no creation data
    }
    // Hands the buffer over without copying; the writer is spent afterwards.
    std::vector<WORD> Take() { return std::move(FWords); }

private:
    std::vector<WORD> FWords;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

}  // namespace

const std::array<std::uint8_t, 512>& ScrAboutIconPicture() { return kIconPicture; }

const std::array<const char*, kScrAboutTextLines>& ScrAboutTextLines() { return kTextLines; }

std::vector<WORD> ScrAboutDialogTemplate()
{
    TTemplateWriter writer;
    writer.DoubleWord(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER |
                      DS_3DLOOK);
    writer.DoubleWord(0);                   // extended style
    // Must equal the number of Item calls below: two buttons and nine text lines make 11.
    writer.Word(2 + kScrAboutTextLines);  // items
    writer.Word(0);                         // x
    writer.Word(0);                         // y
    writer.Word(138);                       // cx
    writer.Word(110);                       // cy
    writer.Word(0);                         // no menu
    writer.Word(0);                         // the standard dialog class
    writer.Text("About Drowsel");
    // The size and the face name are read only because DS_SETFONT is set; without that style both
    // must go, or they would be taken for the first item.
    writer.Word(8);  // point size
    writer.Text("MS Sans Serif");
    writer.Item(BS_OWNERDRAW, 4, 4, 20, 20, kScrAboutIconItem, kButtonAtom);
    writer.Item(BS_DEFPUSHBUTTON, 32, 90, 41, 14, IDOK, kButtonAtom);
    // Lines are 9 units apart: the last starts at 4 + 9 * 8 = 76 and ends at 84, just above the
    // button at 90.
    for (int i = 0; i < kScrAboutTextLines; ++i)
        writer.Item(SS_LEFTNOWORDWRAP, 32, static_cast<short>(4 + 9 * i), 102, 8,
                    static_cast<WORD>(kScrAboutFirstTextItem + i), kStaticAtom);
    return writer.Take();
}

INT_PTR CALLBACK ScrAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetDlgItemTextA(dialog, IDOK, "OK");
        for (int i = 0; i < kScrAboutTextLines; ++i) SetDlgItemTextA(dialog, kScrAboutFirstTextItem + i, kTextLines[i]);
        // With an owner the dialog is centred over it, replacing the placement from DS_CENTER. An
        // owner from 100 to 500 and a width of 200 give a left edge of (100 + 500 - 200) / 2 =
        // 200.
        if (HWND parent = GetParent(dialog)) {
            RECT p{}, d{};
            GetWindowRect(parent, &p);
            GetWindowRect(dialog, &d);
            const int width = d.right - d.left, height = d.bottom - d.top;
            MoveWindow(dialog, (p.left + p.right - width) / 2, (p.top + p.bottom - height) / 2, width, height, FALSE);
        }
        // TRUE lets the dialog manager set the initial focus itself.
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlID != kScrAboutIconItem) return FALSE;
        item->itemWidth = item->itemHeight = kScrAboutIconSize;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        auto icon = reinterpret_cast<HICON>(GetWindowLongPtrA(dialog, DWLP_USER));
        // If the icon could not be created, the message stays unhandled and the dialog runs
        // without a picture.
        if (item->CtlID != kScrAboutIconItem || !icon) return FALSE;
        const RECT& r = item->rcItem;
        DrawIcon(item->hDC, (r.right - r.left) / 2 - kScrAboutIconSize / 2, (r.bottom - r.top) / 2 - kScrAboutIconSize / 2,
                 icon);
        return TRUE;
    }
    case WM_COMMAND:
        // IDCANCEL has no button here; the dialog manager sends it for Esc and the close box.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void DefaultAboutDialog(HWND parent)
{
    static const std::array<std::uint8_t, 128> transparentNone{};  // the AND mask: every pixel shows
    HICON icon = CreateIcon(GetModuleHandleA(nullptr), kScrAboutIconSize, kScrAboutIconSize, 1, 4,
                            transparentNone.data(), kIconPicture.data());
    const std::vector<WORD> dialogTemplate = ScrAboutDialogTemplate();
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                            parent, ScrAboutDialogProc, reinterpret_cast<LPARAM>(icon));
    // Only now is the icon free to go: the dialog draws with it until the modal call returns.
    if (icon) DestroyIcon(icon);
}
