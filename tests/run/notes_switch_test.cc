/*
 * Checks notes_for, which turns the ZARVEK_NOTES setting and whether output goes to a console into
 * a NotesMode, across a table of settings paired with both console states.
 */
#include "run/notes_switch.h"

#include <gtest/gtest.h>

namespace zarvek {
namespace {

// ZARVEK_NOTES decides when it says "on" or "off" in any letter case;
// console output decides otherwise.
TEST(NotesSwitch, FollowsTheSettingElseTheConsole) {
  struct Case {
    const char* setting;
    bool interactive;
    NotesMode notes;
  };
  // Only an exact "on" or "off", in any letter case, overrides the console; empty, "1", "on " with
  // a space, "o", "offline" and "OFF\n" fall back to it, so {"offline", true} gives kWritten and
  // {"1", false} gives kLeftOut. nullptr is the unset case.
  const Case cases[] = {
      {nullptr, true, NotesMode::kWritten}, {nullptr, false, NotesMode::kLeftOut},
      {"on", false, NotesMode::kWritten},   {"off", true, NotesMode::kLeftOut},
      {"ON", false, NotesMode::kWritten},   {"Off", true, NotesMode::kLeftOut},
      {"oN", false, NotesMode::kWritten},   {"OFF", true, NotesMode::kLeftOut},
      {"", true, NotesMode::kWritten},      {"", false, NotesMode::kLeftOut},
      {"1", false, NotesMode::kLeftOut},    {"on ", false, NotesMode::kLeftOut},
      {"o", false, NotesMode::kLeftOut},    {"offline", true, NotesMode::kWritten},
      {"OFF\n", true, NotesMode::kWritten},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notes_for(c.setting, c.interactive), c.notes)
        << (c.setting ? c.setting : "(unset)") << (c.interactive ? ", interactive" : "");
  }
}

}  // namespace
}  // namespace zarvek
