#include "runtime/scrb4/MessageNames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(MessageName, NamesMessagesOfEachGroup) {
  struct Case {
    unsigned msg;
    const char* name;
  } const cases[] = {
      {0x0000, "WM_NULL"},          {0x0200, "WM_MOUSEMOVE"},     {0x001A, "WM_SETTINGCHANGE"},
      {0x0044, "WM_COMMNOTIFY"},    {0x0048, "WM_POWER"},         {0x0358, "WM_HANDHELDFIRST"},
      {0x035F, "WM_HANDHELDLAST"},  {0x0360, "WM_AFXFIRST"},      {0x037F, "WM_AFXLAST"},
      {0x0380, "WM_PENWINFIRST"},   {0x038F, "WM_PENWINLAST"},
      {0xB000, "CM_ACTIVATE"},      {0xB01A, "CM_ENTER"},         {0xB021, "CM_RELEASE"},
      {0xB037, "CM_CHANGED"},       {0xBC2B, "CN_DRAWITEM"},      {0xBD00, "CN_KEYDOWN"},
      {0xBD11, "CN_COMMAND"},       {0xBD38, "CN_CTLCOLORSTATIC"}, {0xBE10, "CN_PARENTNOTIFY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageName(c.msg), c.name);
  }
}

TEST(MessageName, UnknownNumbersAreUnnamed) {
  // WM_USER, WM_APP, a registered message, inside the named ranges, past the component
  // messages, the reflection base alone, and a message the table leaves out (WM_APPCOMMAND).
  for (unsigned msg :
       {0x0319u, 0x0400u, 0x0401u, 0x8000u, 0xC123u, 0x0359u, 0x0381u, 0xB038u, 0xBC00u, 0xBD03u, 0xFFFFFFFFu})
    EXPECT_EQ(MessageName(msg), "WM_????") << std::hex << msg;
}

TEST(MessageName, TableHas265DistinctNumbers) {
  EXPECT_EQ(MessageNameCount(), 265u);
  // Every number from 0 to 0xFFFF that has a name, by group.
  std::set<std::string> names;
  int windowMessages = 0, componentMessages = 0, reflected = 0;
  for (unsigned msg = 0; msg <= 0xFFFF; ++msg) {
    const std::string name = MessageName(msg);
    if (name == "WM_????") continue;
    EXPECT_TRUE(names.insert(name).second) << name << " names two numbers";
    if (name.rfind("WM_", 0) == 0) ++windowMessages;
    if (name.rfind("CM_", 0) == 0) {
      ++componentMessages;
      EXPECT_GE(msg, 0xB000u);
      EXPECT_LE(msg, 0xB037u);
    }
    if (name.rfind("CN_", 0) == 0) {
      ++reflected;
      // The reflected notification carries the number of the window message it mirrors.
      EXPECT_EQ(MessageName(msg - 0xBC00), "WM_" + name.substr(3));
    }
  }
  EXPECT_EQ(windowMessages, 186);
  EXPECT_EQ(componentMessages, 56);
  EXPECT_EQ(reflected, 23);
}

}  // namespace
