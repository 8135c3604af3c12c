/*
 * Buffers console input and output for the run. fill() reloads the 4096-byte input buffer only
 * once it is used up, and read_line() builds each line from it. read_name() trims a line, drops
 * its quotes and checks its length before setting the name field. put() gathers output in a
 * 1024-byte buffer that flush() hands to the platform. After the first failed write, output is
 * discarded.
 */
#include "run/channels/console.h"

#include <cstring>
#include <string_view>

#include "run/channels/platform.h"

namespace zarvek {

bool Console::fill() {
  if (input_position_ < input_length_) return true;
  if (input_ended_) return false;
  long got = platform::read_console(input_.data(), input_.size());
  input_position_ = 0;
  input_length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  // A failing console is as good as an ended one: no answer can come.
  if (got <= 0) input_ended_ = true;
  return input_length_ > 0;
}

void Console::keep(char byte, Line* line) {
  if (line->kept < line->bytes.size()) {
    line->bytes[line->kept++] = byte;
  } else if (byte != kBlank) {
    line->went_beyond = true;
  }
}

bool Console::read_line(Line* line) {
  if (!fill()) return false;
  line->kept = 0;
  line->went_beyond = false;
  bool held_cr = false;  // a CR that may begin a CR LF line end
  while (fill()) {
    const char byte = input_[input_position_++];
    if (byte == '\n') return true;
    // A CR is held back until the next byte shows whether it starts a CR LF. For example, "ab\r\n"
    // keeps "ab", but "a\rb\n" keeps "a\rb".
    if (held_cr) keep('\r', line);
    held_cr = byte == '\r';
    if (!held_cr) keep(byte, line);
  }
  if (held_cr) keep('\r', line);
  return true;
}

NameRead Console::read_name(NameField& name, Quotes quotes) {
  Line read;
  if (!read_line(&read)) return NameRead::kEnd;
  if (read.went_beyond) return NameRead::kTooLong;
  std::string_view line(read.bytes.data(), read.kept);
  while (!line.empty() && line.back() == kBlank) line.remove_suffix(1);
  // Quotes are dropped after trimming and before the length check. This lets a quoted 80-byte
  // name, 82 bytes in all, fit.
  if (quotes == Quotes::kDropped && line.size() >= 2 && line.front() == '"' && line.back() == '"') {
    line = line.substr(1, line.size() - 2);
  }
  if (line.size() > static_cast<std::size_t>(kNameBytes)) return NameRead::kTooLong;
  set_text(&name, line);
  return NameRead::kName;
}

void Console::drop_typed_ahead() {
  // The position moves only when the platform dropped something, so input from a pipe or a file
  // keeps its unread bytes.
  if (platform::drop_typed_ahead()) input_position_ = input_length_;
}

bool Console::wait_for_enter() {
  Line ignored;
  return read_line(&ignored);
}

bool Console::wait_for_enter_to_close() {
  if (!input_ended_) return wait_for_enter();
  // The end stays seen: these bytes go nowhere else.
  for (;;) {
    long got = platform::read_console_after_end(input_.data(), input_.size());
    if (got <= 0) return false;
    if (std::memchr(input_.data(), '\n', static_cast<std::size_t>(got)) != nullptr) return true;
  }
}

void Console::put(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (output_length_ == output_.size()) flush();
    if (output_failed_) return;
    std::size_t room = output_.size() - output_length_;
    std::size_t chunk = count < room ? count : room;
    std::memcpy(output_.data() + output_length_, bytes, chunk);
    output_length_ += chunk;
    bytes += chunk;
    count -= chunk;
  }
}

void Console::flush() {
  if (output_length_ == 0) return;
  ErrorText error;
  if (!output_failed_ && !platform::write_console(output_.data(), output_length_, &error)) {
    output_failed_ = true;
    output_cause_.add(error);
  }
  // The buffer empties even on failure, so put() never waits on a full buffer.
  output_length_ = 0;
}

}  // namespace zarvek
