#pragma once
// TScrBase: the base of every window the saver runtime creates for a mode (full-screen
// saver, preview, configuration dialogs, password dialogs, about box). It takes the place,
// style and mode the saver control suggests while creating it, keeps the style masks for
// later re-creations of its window, and keeps the nesting prefix of its trace lines.
#include <cstdint>
#include <string>

#include "classlib/controls/Form.h"
#include "runtime/scrb4/ScrMode.h"

class TScrBase : public TForm {
public:
    // Create: the form's stored design is read, then the suggestions are applied over it.
    explicit TScrBase(TComponent* owner);
    // CreateNew: an empty form; the suggestions are applied at once.
    TScrBase(TComponent* owner, int dummy);
    ~TScrBase() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // One more "." in the nesting prefix while the message is handled.
    void WndProc(TMessage& message) override;

    TScrMode Mode() const { return FMode; }
    const std::string& Nesting() const { return FNesting; }
    std::uint32_t StyleAnd() const { return FStyleAnd; }
    std::uint32_t StyleOr() const { return FStyleOr; }
    std::uint32_t ExStyleAnd() const { return FExStyleAnd; }
    std::uint32_t ExStyleOr() const { return FExStyleOr; }

protected:
    void InitializeForm() override;
    void CreateParams(TCreateParams& params) override;
    void CommonConstructor();
    void UseScrControlSuggestions();

    TScrMode FMode = smNone;
    std::uint32_t FStyleAnd = 0xFFFFFFFF;
    std::uint32_t FStyleOr = 0;
    std::uint32_t FExStyleAnd = 0xFFFFFFFF;
    std::uint32_t FExStyleOr = 0;
    std::string FNesting;

private:
    bool FDescribed;  // built with Create: the suggestions wait for the stored design
};
