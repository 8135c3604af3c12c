#include "run/channels/console.h"

#include <algorithm>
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

long Console::read_line(KeptLine* kept) {
  if (!fill()) return -1;
  constexpr long kKeptBytes = static_cast<long>(sizeof(KeptLine));
  long length = 0;
  long text_end = 0;         // just past the last non-blank byte beyond the kept ones
  long text_end_before = 0;  // the same, before the line's last byte
  char last = '\0';
  while (fill()) {
    char byte = input_[input_position_++];
    if (byte == '\n') {
      if (last == '\r') {  // CR LF is one line end
        --length;
        text_end = text_end_before;
      }
      break;
    }
    if (length < kKeptBytes) (*kept)[length] = byte;
    ++length;
    text_end_before = text_end;
    if (length > kKeptBytes && byte != kBlank) text_end = length;
    last = byte;
  }
  return text_end > 0 ? text_end : std::min<long>(length, kKeptBytes);
}

NameRead Console::read_name(NameField& name, Quotes quotes) {
  KeptLine kept;
  long length = read_line(&kept);
  if (length < 0) return NameRead::kEnd;
  if (length > static_cast<long>(kept.size())) return NameRead::kTooLong;
  std::string_view line(kept.data(), static_cast<std::size_t>(length));
  while (!line.empty() && line.back() == kBlank) line.remove_suffix(1);
  if (quotes == Quotes::kDropped && line.size() >= 2 && line.front() == '"' && line.back() == '"') {
    line = line.substr(1, line.size() - 2);
  }
  if (line.size() > static_cast<std::size_t>(kNameBytes)) return NameRead::kTooLong;
  set_text(&name, line);
  return NameRead::kName;
}

bool Console::wait_for_enter() {
  KeptLine kept;
  return read_line(&kept) >= 0;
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
    for (std::size_t i = 0; i < chunk; ++i) output_[output_length_ + i] = bytes[i];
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
  output_length_ = 0;
}

}  // namespace zarvek
