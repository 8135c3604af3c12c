/*
 * Reads console input through a 4096-byte buffer that fill refills, line by line up to each LF,
 * and collects output in 1024 bytes, handed to the console when full or by hand_on.
 */
#include "run/io/console.h"

#include <algorithm>

#include "run/io/platform.h"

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

long Console::read_line(NameField& kept) {
  // The result is -1 only when no byte is left at all; a last line without an LF ends with the
  // input and is still returned.
  if (!fill()) return -1;
  long length = 0;
  long text_end = 0;         // just past the last non-blank byte beyond byte 80
  long text_end_before = 0;  // the same, before the line's last byte
  char last = '\0';
  while (fill()) {
    char byte = input_[input_position_++];
    if (byte == '\n') {
      if (last == '\r') {  // CR LF is one line end
        // The CR was counted as a byte; text_end falls back to its value before the CR, so a CR
        // past byte 80 does not make the line too long.
        --length;
        text_end = text_end_before;
      }
      break;
    }
    if (length < kNameBytes) kept[length] = byte;
    ++length;
    text_end_before = text_end;
    // Taking kNameBytes as 80, as the header's comments do: 82 bytes ending in two blanks leave
    // text_end 0 and return 80, a name; an 'x' at byte 81 sets text_end to 81, too long.
    if (length > kNameBytes && byte != kBlank) text_end = length;
    last = byte;
  }
  return text_end > 0 ? text_end : std::min<long>(length, kNameBytes);
}

NameRead Console::read_name(NameField& name) {
  NameField kept;
  long length = read_line(kept);
  if (length < 0) return NameRead::kEnd;
  if (length > kNameBytes) return NameRead::kTooLong;
  name.fill(kBlank);
  for (long i = 0; i < length; ++i) name[i] = kept[i];
  return NameRead::kName;
}

bool Console::wait_for_enter() {
  NameField kept;
  return read_line(kept) >= 0;
}

void Console::put(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (output_length_ == output_.size()) hand_on();
    std::size_t room = output_.size() - output_length_;
    std::size_t chunk = count < room ? count : room;
    for (std::size_t i = 0; i < chunk; ++i) output_[output_length_ + i] = bytes[i];
    output_length_ += chunk;
    bytes += chunk;
    count -= chunk;
  }
}

void Console::hand_on() {
  if (output_length_ == 0) return;
  platform::write_console(output_.data(), output_length_);
  output_length_ = 0;
}

}  // namespace zarvek
