/*
 * Stands in for a picture that could not be read, raising the stored reason on the first draw
 * only.
 */
#include "classlib/graphics/UnreadableGraphic.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/GraphicsExceptions.h"

TClass TUnreadableGraphic::StaticClass()
{
    static const TClass meta = TClassBuilder<TUnreadableGraphic, TGraphic>("TUnreadableGraphic").Build();
    return meta;
}

TUnreadableGraphic::TUnreadableGraphic(std::string reason) : FReason(std::move(reason)) {}

void TUnreadableGraphic::Draw(TCanvas*, const TRect&)
{
    if (FReported) return;
    // Set before the throw, so that later paints return early instead of raising again.
    FReported = true;
    throw EInvalidGraphic(FReason);
}

void TUnreadableGraphic::LoadFromStream(std::istream&)
{
    throw EInvalidGraphicOperation("TUnreadableGraphic cannot read a picture");
}
