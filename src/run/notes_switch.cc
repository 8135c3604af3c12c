/*
 * Chooses whether notes are written. An explicit "on" or "off", compared with ASCII letters folded
 * to lower case, decides outright; otherwise interactivity decides.
 */
#include "run/notes_switch.h"

#include <string_view>

namespace zarvek {
namespace {

// Whether setting is word in any letter case; word is lower-case ASCII.
bool is_word(std::string_view setting, std::string_view word) {
  if (setting.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = setting[i];
    // Only A to Z are folded, so "ON" and "oN" match "on", while any byte outside ASCII makes the
    // comparison fail.
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != word[i]) return false;
  }
  return true;
}

}  // namespace

NotesMode notes_for(const char* setting, bool console_output_is_interactive) {
  if (setting != nullptr) {
    if (is_word(setting, "on")) return NotesMode::kWritten;
    if (is_word(setting, "off")) return NotesMode::kLeftOut;
  }
  return console_output_is_interactive ? NotesMode::kWritten : NotesMode::kLeftOut;
}

}  // namespace zarvek
