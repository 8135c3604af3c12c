// The console dialogue as the operator sees it: every function returns the
// Shift_JIS bytes of one message; names passed in are bytes as typed.
#pragma once

#include <cstdint>
#include <string>

#include "support/reference/data_sets.h"
#include "support/reference/join.h"

namespace zarvek::reference {

inline constexpr char kCrLf[] = "\r\n";

// Whether console output carries the tool's own lines for a person beside
// the fixed dialogue: with ZARVEK_NOTES=on, or on a terminal.
enum class RefNotes { kLeftOut, kWritten };

std::string banner_and_help();
std::string prompt_a();  // an empty line, then the prompt, line left open
std::string prompt_b();  // two empty lines, then the prompt
// data_set is 'A' or 'B'.
std::string count_message(char data_set, std::int64_t count);
std::string cut_message(char data_set, std::int64_t cut, std::int64_t first_cut);
// The two lines on a file saved as UTF-8 or UTF-16; empty for kNoFinding.
std::string encoding_message(char data_set, RefEncoding encoding);
// The two lines on records with a quoted cell split at a comma.
std::string split_quoted_message(char data_set, std::int64_t records, std::int64_t first);
// What loading a data set reports: its count, then with notes its cut
// records if any.
std::string load_report(char data_set, std::int64_t count, RefNotes notes, std::int64_t cut = 0,
                        std::int64_t first_cut = 0);
// The same, then with notes the line on its encoding and on its split
// quoted cells, if any.
std::string load_report(char data_set, const RefDataSet& set, RefNotes notes);
std::string result_name_message(const std::string& result_name);
std::string unmatched_message(std::int64_t count);
// The note after it that gives a count of 1000 or more in full.
std::string unmatched_in_full_message(std::int64_t count);
// The two lines after it on records of A whose keys differ from those of
// B's left-over records only in how they were typed.
std::string near_keys_message(std::int64_t count, std::int64_t first);
// The console after the join: the unmatched count when B has records left
// over, then with notes the count in full when it is 1000 or more and the
// lines on near keys when there are any; empty when none is left over.
std::string after_join(std::int64_t unmatched, const RefNearKeys& near, RefNotes notes);
std::string closing_message();
std::string no_dot_message();
std::string long_name_message();
std::string overflow_message();
// The note after it that names the data set and says what to do; for B,
// that the result file got nothing.
std::string overflow_note(char data_set);
// The note after the two "Oh No>" lines that the wait is for Enter.
std::string enter_ends_message();
// The note after the help text when the program was given arguments.
std::string arguments_note();
// Banner, help, data set A's prompt and count message, data set B's prompt.
std::string console_up_to_prompt_b(std::int64_t count_a);

}  // namespace zarvek::reference
