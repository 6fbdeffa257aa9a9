#pragma once
// TScrColorChannelKind: the colour Kind of a family whose controls show a number (the edits
// and the track bars): the controller shows and sets one 8-bit channel of a colour value,
// chosen by BitShift (0 red, 8 green, 16 blue) and named by ColorName. Offered a colour value,
// it enumerates three controllers, one per channel, so that three controls edit one colour.
//
//   class TScrEditColorController : public TScrColorChannelKind<TScrEditController> {...};

#include <cstdint>
#include <string>

#include "classlib/core/List.h"
#include "classlib/graphics/Colors.h"
#include "runtime/controls/ColorChannel.h"
#include "runtime/controls/KindLink.h"
#include "runtime/values/ColorValue.h"

template <class TFamilyBase>
class TScrColorChannelKind : public TScrKindController<TFamilyBase, TScrVColor> {
    using TKind = TScrKindController<TFamilyBase, TScrVColor>;

public:
    explicit TScrColorChannelKind(TComponent* owner) : TKind(owner) {}

    virtual TColor SetColorChannel(TColor color, std::uint8_t channel)
    {
        return SetColorChannelAt(color, FBitShift, channel);
    }
    virtual std::uint8_t GetColorChannel(TColor color) { return GetColorChannelAt(color, FBitShift); }

    // Ancestor's title, "->", ColorName.
    std::string GetTitle() override { return TFamilyBase::GetTitle() + "->" + FColorName; }

    // For a colour value: three controllers, for red, green and blue.
    void EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list) override
    {
        if (dynamic_cast<TScrVColor*>(value) == nullptr) return;
        const struct {
            int Shift;
            const char* Name;
        } channels[] = {{0, "Red"}, {8, "Green"}, {16, "Blue"}};
        for (const auto& channel : channels) {
            auto* copy = static_cast<TScrColorChannelKind*>(this->CreateCopy(owner));
            copy->SetValue(value);
            copy->FBitShift = channel.Shift;
            copy->FColorName = channel.Name;
            list->Add(copy);
        }
    }

    void Assign(TPersistent* source) override
    {
        TFamilyBase::Assign(source);
        if (auto* other = dynamic_cast<TScrColorChannelKind*>(source)) {
            FBitShift = other->FBitShift;
            FColorName = other->FColorName;
        }
    }

    int BitShift() const { return FBitShift; }
    // A shift at which no whole channel lies (below 0, above 24) is refused.
    void SetBitShift(int shift)
    {
        if (shift == FBitShift || !IsColorBitShift(shift)) return;
        FBitShift = shift;
        this->ValueNotification({vnChange});
    }
    const std::string& ColorName() const { return FColorName; }
    void SetColorName(const std::string& name) { FColorName = name; }

protected:
    // The channel of the linked colour; `without` when no colour is linked.
    int ValueChannel(int without)
    {
        TScrVColor* color = this->KindValue();
        return color ? GetColorChannel(color->GetValue()) : without;
    }
    // Writes the low 8 bits of `channel` into the linked colour, when there is one.
    void SetValueChannel(int channel)
    {
        if (TScrVColor* color = this->KindValue())
            color->SetValue(SetColorChannel(color->GetValue(), static_cast<std::uint8_t>(channel & 0xFF)));
    }

private:
    int FBitShift = 0;
    std::string FColorName;
};
