#pragma once
// TScrShieldedStringList: a string list that reports its changes only to the value that owns
// it, through the handler given at construction: once per edit outside BeginUpdate/EndUpdate,
// and once at the closing EndUpdate for any number of edits inside. The public OnChange is
// not used.

#include "classlib/core/Event.h"
#include "classlib/core/StringList.h"

class TScrShieldedStringList : public TStringList {
public:
    explicit TScrShieldedStringList(TNotifyEvent onChange = {});

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    void Changed() override;
    void SetUpdateState(bool updating) override;

private:
    void Report();

    TNotifyEvent FOnChange;
    bool FChangePending = false;
    bool FInUpdate = false;
};
