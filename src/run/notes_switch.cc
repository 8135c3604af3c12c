#include "run/notes_switch.h"

#include <string_view>

namespace zarvek {

Notes notes_for(const char* setting, bool console_output_is_interactive) {
  if (setting != nullptr) {
    const std::string_view value(setting);
    if (value == "on") return Notes::kWritten;
    if (value == "off") return Notes::kLeftOut;
  }
  return console_output_is_interactive ? Notes::kWritten : Notes::kLeftOut;
}

}  // namespace zarvek
