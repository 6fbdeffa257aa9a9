#pragma once
// TCustomEdit and TEdit: the system's single-line edit control ("EDIT"), subclassed.
//
// The text, the selection, the length limit and the read-only state live in the window while
// there is one; without a window the control keeps them and hands them over when the window
// is made. The edit's notifications arrive at the control as CN_COMMAND (EN_UPDATE before the
// altered text is drawn, EN_CHANGE after); OnChange runs on every change of the text: from
// EN_CHANGE while the window reports it, otherwise right after Text is set.

#include <string>

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/WinControl.h"

enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
template <>
struct TTypeInfoOf<TEditCharCase> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TEditCharCase>("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
    }
};

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Characters the user may type; 0: as many as the system allows.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // The height follows the font (single-line edits).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The whole text is selected when the focus comes by keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    // Shown instead of every character; '\0': the text itself.
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    // The selection, in characters from the start of the text (CR LF counts two).
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::string SelText();
    // Replaces the selection (an empty one: inserts at the caret) and leaves the caret after it.
    void SetSelText(const std::string& value);
    void Select(int start, int length);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    void Clear() { SetText(""); }
    // The user changed the text since Modified was last cleared.
    bool Modified();
    void SetModified(bool value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& message) override;
    // The text changed; runs OnChange.
    virtual void Change();
    // Sets the height from the font when AutoSize (single-line edits only).
    virtual void AdjustHeight();
    bool Multiline() const;

private:
    void SelectionFromWindow(int& start, int& end);

    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FAutoSize = true;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    TEditCharCase FCharCase = ecNormal;
    char FPasswordChar = '\0';
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    // The selection while there is no window.
    int FSelStart = 0;
    int FSelLength = 0;
    bool FModified = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
