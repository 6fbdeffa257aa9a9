#pragma once
// Hot corners: the screen's corners can each start the saver at once, keep it from starting,
// or do nothing special while the pointer rests there. A system agent, reached through one
// of two libraries, watches the corners; this program stores the four actions where the
// agent reads them (the corners string, "Mouse Corners"), tells the agent when they changed
// and asks whether it runs.
//
// The corners string has exactly four characters, one per corner in the order top-left,
// top-right, bottom-right, bottom-left: "Y" starts the saver at once, "N" never starts it,
// anything else ("-") has no corner action.
#include <cstdint>

// The agent libraries, asked in this order. They receive the system's settings and decide
// what the options dialog tells the user, so they are loaded from the system directory only.
inline constexpr const char* kScrAgentLibraries[] = {"Sage.DLL", "ScrHots.dll"};

// The corners by their place in the corners string.
enum TScrCorner : std::int32_t { scTopLeft = 0, scTopRight = 1, scBotRight = 2, scBotLeft = 3 };
// A corner's action as the settings value numbers it.
enum TScrCornerMode : std::int32_t { scmDefault = 0, scmNow = 1, scmNever = 2 };
// A corner's action as the corners picker numbers it. Its corner menu lists the actions the
// other way round: "Now", "Never", "Default".
enum TCornerAction : std::int32_t { caDefault = 0, caNever = 1, caNow = 2 };

// The string with no corner actions.
inline constexpr const char* kScrNoCorners = "----";

// Whether a system agent runs: both libraries are asked, always both; a missing library or
// entry point counts as "no".
bool CheckForHots();
// Tells every system agent that the screen-saver settings changed; missing libraries and
// entry points are skipped.
void NotifyHots();
