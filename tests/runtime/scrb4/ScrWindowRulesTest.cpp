/*
 * Checks where a form of a given size is placed on a screen area, and when the way between two
 * points exceeds a threshold. Each test walks a table of inputs and expected results, and a
 * failing row names itself by its text or its numbers.
 */
#include "runtime/scrb4/ScrWindowRules.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* what;
    int x, y, width, height;
    bool centre, keepOnScreen;
    int expectedX, expectedY;
};

// A screen whose full-screen area is 1024 x 740 (the work area under a caption).
constexpr int kCx = 1024, kCy = 740;

// With clamping on, the right and bottom limits lie 16 pixels inside the area, at 1008 and 724.
// Centre 1000,700 with 300 x 200 gives the corner 850,600, which is pulled back to 708,524. These
// limits win over the left and top edges, so a form 2000 wide starts at -992 and not at 0. Half of
// 301 counts as 150.
TEST(ScrSuggestedPlace, CentresAndKeepsTheFormOnTheScreen)
{
    const PlaceCase cases[] = {
        {"centre well inside", 400, 300, 300, 200, true, true, 250, 200},
        {"centre near the bottom right", 1000, 700, 300, 200, true, true, 708, 524},
        {"corner as given", 100, 50, 300, 200, false, true, 100, 50},
        {"negative corner raised to the edges", -40, -7, 300, 200, false, true, 0, 0},
        {"centre near the top left", 10, 10, 300, 200, true, true, 0, 0},
        {"wider than the screen ends left of it", 0, 0, 2000, 200, false, true, 1008 - 2000, 0},
        {"taller than the screen ends above it", 0, 0, 200, 900, false, true, 0, 724 - 900},
        {"full screen is never pulled back", 1000, 700, 1024, 768, false, false, 1000, 700},
        {"full screen centre without clamping", 0, 0, 300, 200, true, false, -150, -100},
        {"odd sizes truncate toward zero", 400, 300, 301, 201, true, true, 250, 200},
    };
    for (const PlaceCase& c : cases) {
        const POINT p = ScrSuggestedPlace(c.x, c.y, c.width, c.height, c.centre, c.keepOnScreen, kCx, kCy);
        EXPECT_EQ(p.x, c.expectedX) << c.what;
        EXPECT_EQ(p.y, c.expectedY) << c.what;
    }
}

// Steps of 6 and 8 give 100, equal to 10 squared and so not beyond; 7 and 8 give 113. In 32 bits
// the square of 65536 would wrap to 0, and a single pixel would already be beyond.
TEST(ScrMovedBeyondThreshold, ComparesSquaredDistances)
{
    struct Case {
        POINT start, now;
        int threshold;
        bool beyond;
    } const cases[] = {
        {{100, 100}, {106, 108}, 10, false},  // exactly 10 pixels away
        {{100, 100}, {107, 108}, 10, true},
        {{100, 100}, {94, 92}, 10, false},    // the same distance the other way
        {{100, 100}, {93, 92}, 10, true},
        {{100, 100}, {100, 100}, 0, false},   // no movement at all
        {{100, 100}, {101, 100}, 0, true},    // any movement with a threshold of 0
        {{0, 0}, {0, 11}, 10, true},
        {{500, 500}, {500, 510}, 10, false},
        // Thresholds whose square does not fit 32 bits: a DWORD of 5 stored big-endian, 65,536.
        {{100, 100}, {101, 100}, 83886080, false},
        {{100, 100}, {1100, 900}, 65536, false},
        {{0, 0}, {1023, 767}, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrMovedBeyondThreshold(c.start, c.now, c.threshold), c.beyond)
            << "from " << c.start.x << "," << c.start.y << " to " << c.now.x << "," << c.now.y << " threshold "
            << c.threshold;
}

}  // namespace
