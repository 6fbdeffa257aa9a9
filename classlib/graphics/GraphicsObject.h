#pragma once
// TGraphicsObject: the base of TFont, TPen and TBrush. Each owns one GDI object, made when
// its Handle is first asked for and made again after a change. Every real change of an
// attribute is reported once through the virtual Changed() (which fires OnChange); setting an
// attribute to the value it has reports nothing.

#include "classlib/core/Event.h"
#include "classlib/core/Persistent.h"
#include "classlib/graphics/GdiHandles.h"

class TGraphicsObject : public TPersistent {
public:
    ~TGraphicsObject() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Whether a GDI object exists right now (it is made on demand).
    bool HandleAllocated() const { return FHandle != nullptr; }

    TNotifyEvent OnChange;

protected:
    explicit TGraphicsObject(TGdiHandleKind kind) : FKind(kind) {}

    // The change report; the base fires OnChange. A subclass may send it elsewhere instead.
    virtual void Changed();

    // An attribute has changed: the GDI object is out of date, then the change is reported.
    void Modified();
    // The current GDI object, made by CreateHandleObject when there is none.
    HGDIOBJ GetHandleObject();
    virtual HGDIOBJ CreateHandleObject() = 0;

private:
    void FreeHandleObject();

    TGdiHandleKind FKind;
    HGDIOBJ FHandle = nullptr;
    // A stale object may still be selected into a device context; it is deleted when the
    // next one is made (by then the canvas that used it has put it back).
    bool FStale = false;
};
