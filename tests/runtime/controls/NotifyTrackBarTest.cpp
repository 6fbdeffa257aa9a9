// TNotifyTrackBar: reports real moves only, by keyboard or from the program while the window
// exists.
#include <functional>
#include <vector>

#include "runtime/Scrb4_controls.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace {

class TTrackBarProbe : public TNotifyTrackBar {
public:
    using TNotifyTrackBar::TNotifyTrackBar;
    std::vector<int> Reported;

protected:
    void PositionChanged() override
    {
        Reported.push_back(Position());
        TNotifyTrackBar::PositionChanged();
    }
};

class NotifyTrackBarTest : public TStdControlsTest {
protected:
    TTrackBarProbe* NewBar()
    {
        auto* bar = new TTrackBarProbe(Form);
        bar->SetParent(Form);
        bar->SetBounds(10, 10, 200, 40);
        bar->SetMax(10);
        bar->SetPageSize(3);
        return bar;
    }
};

TEST_F(NotifyTrackBarTest, KeysThatMoveTheSliderReportEachNewPositionOnce)
{
    struct Case {
        std::vector<WORD> keys;
        std::vector<int> reported;
    } const cases[] = {
        {{VK_RIGHT}, {1}},
        {{VK_RIGHT, VK_RIGHT, VK_LEFT}, {1, 2, 1}},
        {{VK_HOME}, {}},  // already there
        {{VK_LEFT}, {}},  // cannot go below Min
        {{VK_END, VK_END}, {10}},
        {{VK_NEXT, VK_PRIOR}, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        TearDown();
        SetUp();
        auto* bar = NewBar();
        TEventCounter changes;
        bar->OnPositionChange = changes.Event();
        ShowForm();
        bar->SetFocus();
        Pump();
        for (WORD key : c.keys) PostKey(bar->Handle(), key);
        Pump();
        EXPECT_EQ(bar->Reported, c.reported);
        EXPECT_EQ(changes.Count, static_cast<int>(c.reported.size()));
    }
}

TEST_F(NotifyTrackBarTest, APositionFromTheProgramIsReportedOnlyWhileTheWindowExists)
{
    auto* bar = NewBar();
    bar->SetPosition(4);  // no window yet
    EXPECT_TRUE(bar->Reported.empty());
    bar->HandleNeeded();  // the window starts from it: nothing moved
    EXPECT_TRUE(bar->Reported.empty());

    bar->SetPosition(6);
    bar->SetPosition(6);
    bar->SetPosition(20);  // kept within Max by the window
    EXPECT_EQ(bar->Reported, (std::vector<int>{6, 10}));

    // A narrower range moves the slider through the window's own handling: not a TBM_SETPOS,
    // but the next report compares with the position last reported.
    bar->Reported.clear();
    bar->SetMax(8);
    EXPECT_EQ(bar->Position(), 8);
    bar->SetPosition(8);
    EXPECT_EQ(bar->Reported, (std::vector<int>{8}));
}

}  // namespace
