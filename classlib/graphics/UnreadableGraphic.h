#pragma once
// TUnreadableGraphic: what a picture holds in place of a resource picture whose data cannot
// be read (cut, damaged, too large, of no known kind). A form that names such a resource still
// opens; the damage is reported where a picture's damage shows anyway, when it is first drawn
// (EInvalidGraphic with the reason), and afterwards it draws nothing, as a JPEG image whose
// decoding failed does. It has no size and cannot be written.

#include <string>

#include "classlib/graphics/Graphic.h"

class TUnreadableGraphic : public TGraphic {
public:
    explicit TUnreadableGraphic(std::string reason = {});

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const std::string& Reason() const { return FReason; }

    // Not empty: it stands for a picture that is there, so that drawing reports it.
    bool Empty() override { return false; }
    int Width() override { return 0; }
    int Height() override { return 0; }
    // Raises EInvalidGraphic with the reason the first time; then draws nothing.
    void Draw(TCanvas* canvas, const TRect& rect) override;
    void LoadFromStream(std::istream& stream) override;

private:
    std::string FReason;
    bool FReported = false;
};
