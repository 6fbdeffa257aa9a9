#pragma once
// TScrTextHotServicesController: writes into a label whether the hot corners work, that is
// whether a system agent runs. It links to no value.

#include <string>

#include "runtime/controls/TextControllers.h"

class TScrTextHotServicesController : public TScrTextController {
public:
    explicit TScrTextHotServicesController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Links nothing: the value stays none.
    void SetValue(TScrValue* value) override;
    // One text when a system agent runs, another when none does.
    std::string GetText() override;

    // The agents' answer, asked at most once until Recheck.
    bool GetHots();
    // Asks the agents now; the viewer shows the other text when the answer changed.
    void Recheck();

private:
    // Value as form descriptions see it: always none.
    TScrValue* NoValue() const { return nullptr; }

    bool FHots = false;
    bool FHotsChecked = false;
};
