#include "run/notes_switch.h"

#include <gtest/gtest.h>

namespace zarvek {
namespace {

// ZARVEK_NOTES decides when it says "on" or "off", exactly; console output
// decides otherwise.
TEST(NotesSwitch, FollowsTheSettingElseTheConsole) {
  struct Case {
    const char* setting;
    bool interactive;
    Notes notes;
  };
  const Case cases[] = {
      {nullptr, true, Notes::kWritten}, {nullptr, false, Notes::kLeftOut},
      {"on", false, Notes::kWritten},   {"off", true, Notes::kLeftOut},
      {"", true, Notes::kWritten},      {"", false, Notes::kLeftOut},
      {"ON", false, Notes::kLeftOut},   {"1", false, Notes::kLeftOut},
      {"on ", false, Notes::kLeftOut},  {"offline", true, Notes::kWritten},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notes_for(c.setting, c.interactive), c.notes)
        << (c.setting ? c.setting : "(unset)") << (c.interactive ? ", interactive" : "");
  }
}

}  // namespace
}  // namespace zarvek
