#pragma once
// TCustomMemo and TMemo: the system's multi-line edit control.
//
// Lines is a live view of the window's text: every line read or changed goes through the
// edit's own messages (EM_LINEINDEX, EM_GETLINE, EM_REPLACESEL, ...), so the memo and its Lines
// never disagree. A line inserted from the program ends with CR LF. Without a window Lines
// works on the text the control keeps. To add at the end without touching the rest (a log):
// SetSelStart(length of Text), then SetSelText(line + "\r\n").

#include "classlib/controls/Edit.h"
#include "classlib/core/Strings.h"

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // Long lines break at the right edge (and there is no horizontal scrolling).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Enter types a line break (otherwise it goes to the form: the default button).
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    // Tab types a tab (otherwise it moves the focus).
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;

private:
    TStrings* FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TAlignment FAlignment = taLeftJustify;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
};
