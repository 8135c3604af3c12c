// The console: input read line by line into name fields, output handed to
// the console a line (or a prompt) at a time.
#pragma once

#include <array>
#include <cstddef>

#include "codec/text.h"
#include "run/io/lines.h"

namespace zarvek {

enum class NameRead {
  kName,     // name holds the line, blank-padded
  kTooLong,  // the line held more than 80 bytes; name is unchanged
  kEnd,      // console input has ended; name is unchanged
};

class Console final : public Sink {
 public:
  // Reads one line as a name: its bytes without the line end (a CR right
  // before the LF is dropped), leading blanks kept, padded with blanks.
  // Blanks beyond byte 80 are trailing blanks and do not make it too long.
  NameRead read_name(NameField& name);

  // Reads one line and forgets it; false when console input has ended.
  bool wait_for_enter();

  void put(const char* bytes, std::size_t count) override;
  void hand_on() override;

 private:
  // Reads up to the next LF, keeping its first 80 bytes. Returns the
  // line's length without its line end and without blanks beyond byte 80,
  // or -1 when input has ended.
  long read_line(NameField& kept);
  bool fill();

  std::array<char, 4096> input_;
  std::size_t input_position_ = 0;
  std::size_t input_length_ = 0;
  bool input_ended_ = false;

  std::array<char, 1024> output_;
  std::size_t output_length_ = 0;
};

}  // namespace zarvek
