#pragma once
// TNotifyEdit: an edit that judges its text on every change, shows an invalid text in its
// own colour, may keep the focus while its text is invalid, and reports each valid change
// through ContentsChanged (at once, or when the focus leaves).
//
// Every change of the text arrives as the edit's update notification (EN_UPDATE, reflected as
// CN_COMMAND, sent after the text changed and before it is drawn): UpdateValidity asks
// ValidateOrChange, remembers the last valid text and colours the edit. A valid change is
// pending until ContentsChanged reports it and runs OnChange (this edit's own change event;
// the class library's per-keystroke change event of the base edit is not this one).
//
// Text put in by the program through ShowText is judged and coloured like any text but is
// not the user's change: nothing becomes pending and nothing is reported. Bound edits refresh
// themselves from their value that way, so that leaving the field never pushes the shown
// text back into the value.

#include <cstdint>
#include <string>

#include "classlib/controls/Edit.h"
#include "runtime/controls/FlagScope.h"

class TCustomForm;

// How long an invalid text may stay.
enum TNotifyEditInvalidityAllowed : std::uint8_t {
    iaNever = 0,         // the last valid text comes back at once
    iaInsideOnly = 1,    // while the edit has the focus; the focus cannot leave
    iaInsideMainly = 2,  // as iaInsideOnly, but the focus may go to a Cancel button
    iaAlways = 3,        // it may stay and the focus may leave
};
template <>
struct TTypeInfoOf<TNotifyEditInvalidityAllowed> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TNotifyEditInvalidityAllowed>(
            "TNotifyEditInvalidityAllowed", {"iaNever", "iaInsideOnly", "iaInsideMainly", "iaAlways"});
    }
};

// When a valid change is reported.
enum TNotifyEditNotifyImmediacy : std::uint8_t {
    niImmediate = 0,    // at once
    niOnKillFocus = 1,  // while the edit is not focused, at the latest when the focus leaves
};
template <>
struct TTypeInfoOf<TNotifyEditNotifyImmediacy> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TNotifyEditNotifyImmediacy>("TNotifyEditNotifyImmediacy", {"niImmediate", "niOnKillFocus"});
    }
};

// Lets the owner judge a text: leave Valid as it is to accept, set it false to refuse.
using TNotifyEditValidateEvent = TEvent<void(TObject* Sender, const std::string& Text, bool& Valid)>;

class TNotifyEdit : public TCustomEdit {
public:
    explicit TNotifyEdit(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TNotifyEditInvalidityAllowed InvalidityAllowed() const { return FInvalidityAllowed; }
    virtual void SetInvalidityAllowed(TNotifyEditInvalidityAllowed value);
    TNotifyEditNotifyImmediacy NotifyImmediacy() const { return FNotifyImmediacy; }
    // Switching reports a pending change when the new mode would have reported it already.
    virtual void SetNotifyImmediacy(TNotifyEditNotifyImmediacy value);
    // The background while the text is valid, and while it is not.
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    TColor ColorInvalid() const { return FColorInvalid; }
    virtual void SetColorInvalid(TColor value);

    bool Valid() const { return FValid; }
    bool ChangePending() const { return FChangePending; }
    const std::string& LastValidText() const { return FLastValidText; }

    // Whether the dialog may close: an invalid edit takes the focus (bringing its page of a
    // page control to the front) and answers false; a valid one reports its pending change.
    bool IsDialogOkay();

    void WndProc(TMessage& message) override;

    TNotifyEditValidateEvent OnValidateOrChange;
    TNotifyEvent OnChange;

protected:
    // Judges the edit's current text after every change and reacts to the verdict.
    virtual void UpdateValidity();
    // Whether `text` is acceptable: true unless OnValidateOrChange says otherwise.
    // Descendants add their own test.
    virtual bool ValidateOrChange(const std::string& text);
    // Shows the valid or the invalid colour.
    virtual void IndicateValidity();
    // Reports a valid change: clears the pending flag, then runs OnChange.
    virtual void ContentsChanged();

    // Puts `text` in from the program (see the top of this file).
    void ShowText(const std::string& text);
    // Runs `write`, taking every change of the text it makes as the program's, as ShowText
    // does (a buddy control writing into the edit on the program's behalf).
    template <class TWrite>
    void WriteAsProgram(TWrite write)
    {
        const TFlagScope programText(FProgramText, true);
        write();
    }
    // Judges the text again because the rules changed, not the text: the verdict and the
    // colour follow, but no change becomes pending (one the user made and that is not reported
    // yet stays pending).
    void Revalidate();

private:
    // UpdateValidity's verdicts on the edit's current `text`, by where the text came from.
    // The last valid text put back (iaNever): valid, as it was judged before.
    void AcceptRestoredText(const std::string& text);
    // The program's text: replaces whatever the user had typed and not yet reported.
    void AcceptProgramText(const std::string& text);
    // The user's valid text: a change to report.
    void AcceptUsersText(const std::string& text);
    // The user's invalid text under iaNever: whether the last valid text can come back (it
    // differs, and it still passes the test, which may have changed meanwhile).
    bool CanPutBackLastValidText(const std::string& text);
    // Puts the last valid text back with the caret and selection where they were.
    void PutBackLastValidText();

    // Messages: the text changed (the update notification); the text was set while there is
    // no window (no notification comes); the focus has left (CM_EXIT).
    void TextChanged();
    void TextSetWithoutWindow(TMessage& message);
    void FocusLeft(TMessage& message);
    // Whether an invalid text keeps the focus in the edit, the focus going to a Cancel button
    // or not.
    bool KeepsFocus(bool toCancel) const;
    // The focus is about to go to `window`: whether that is a Cancel button of ours.
    static bool IsCancelButton(HWND window);
    // Puts the focus into the edit, first showing the pages of page controls it lies on;
    // false when it still cannot take the focus (hidden or disabled otherwise).
    bool TakeFocus();
    // Whether a valid change is reported now (else when the focus leaves).
    bool Reporting() const { return FNotifyImmediacy == niImmediate || !Focused(); }

    TNotifyEditInvalidityAllowed FInvalidityAllowed = iaInsideMainly;
    TNotifyEditNotifyImmediacy FNotifyImmediacy = niImmediate;
    bool FValid = true;
    bool FChangePending = false;
    std::string FLastValidText;
    TColor FColor = clWindow;
    TColor FColorInvalid = clRed;
    bool FFocusToCancel = false;
    // The text changes now come from the program (ShowText) or from putting the last valid
    // text back (iaNever): judged, but not the user's change.
    bool FProgramText = false;
    bool FRestoring = false;
};

// Asks every notifying edit owned by `form`, in the form's component order, whether the
// dialog may close; the first that refuses ends the round (later edits are not asked).
// Installed in the runtime's NotifyEditIsDialogOkayProc at program start.
bool NotifyEditIsDialogOkayImplementation(TCustomForm* form);
