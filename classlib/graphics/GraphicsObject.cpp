/*
 * Makes GDI objects lazily: a change only marks the existing one stale, and the next request
 * deletes it and builds a replacement.
 */
#include "classlib/graphics/GraphicsObject.h"

#include "classlib/core/ClassBuilder.h"

TClass TGraphicsObject::StaticClass()
{
    static const TClass meta = TClassBuilder<TGraphicsObject, TPersistent>("TGraphicsObject").Build();
    return meta;
}

TGraphicsObject::~TGraphicsObject() { FreeHandleObject(); }

void TGraphicsObject::Changed()
{
    if (OnChange) OnChange(this);
}

void TGraphicsObject::Modified()
{
    // Without an object there is nothing to replace, so the flag stays false.
    if (FHandle) FStale = true;
    Changed();
}

HGDIOBJ TGraphicsObject::GetHandleObject()
{
    if (FStale) FreeHandleObject();
    if (!FHandle) FHandle = CreateHandleObject();
    return FHandle;
}

void TGraphicsObject::FreeHandleObject()
{
    DeleteCountedObject(FHandle, FKind);
    FHandle = nullptr;
    FStale = false;
}
