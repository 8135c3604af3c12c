// The console: input read line by line into name fields, output handed to
// the console a line (or a prompt) at a time.
#pragma once

#include <array>
#include <cstddef>

#include "codec/text.h"
#include "run/channels/failure.h"
#include "run/record_io/lines.h"

namespace zarvek {

enum class NameRead {
  kName,     // name holds the line, blank-padded
  kTooLong,  // the line held more than 80 bytes; name is unchanged
  kEnd,      // console input has ended; name is unchanged
};

enum class Quotes {
  kKept,     // a '"' is a byte of the name like any other
  kDropped,  // a name that begins and ends with '"' is taken without them
};

class Console final : public Sink {
 public:
  // Reads one line as a name: its bytes without the line end (a CR right
  // before the LF is dropped), leading blanks kept, padded with blanks.
  // Trailing blanks do not count, and with Quotes::kDropped neither do the
  // two quotes around a name, so that a quoted 80-byte name fits.
  NameRead read_name(NameField& name, Quotes quotes);

  // Forgets what a person typed ahead, before a wait that holds a message:
  // what was read and not yet taken, and what the terminal or console
  // window holds. Input from a pipe or a file stays as it is.
  void drop_typed_ahead();

  // Reads one line and forgets it; false when console input has ended.
  bool wait_for_enter();
  // The same for the last wait of a window held open, which reads even
  // after console input has ended: a console can be read again after
  // Ctrl+Z. The end stays seen for every other read.
  bool wait_for_enter_to_close();

  void put(const char* bytes, std::size_t count) override;
  void flush() override;

  // True once a write to console output has failed; nothing more is
  // written to it then. cause() says why.
  bool failed() const override { return output_failed_; }
  const FailureText& cause() const { return output_cause_; }

 private:
  // A line of console input as far as a name can reach: a name and the two
  // quotes around it.
  struct Line {
    std::array<char, kNameBytes + 2> bytes;
    std::size_t kept = 0;      // bytes of the line in bytes, without its line end
    bool went_beyond = false;  // more than blanks followed them
  };

  // Reads up to the next LF (a CR right before it is part of the line end);
  // false when input has ended.
  bool read_line(Line* line);
  // Adds byte to the line, or notes text beyond what it keeps.
  static void keep(char byte, Line* line);
  bool fill();

  std::array<char, 4096> input_;
  std::size_t input_position_ = 0;
  std::size_t input_length_ = 0;
  bool input_ended_ = false;

  std::array<char, 1024> output_;
  std::size_t output_length_ = 0;
  bool output_failed_ = false;
  FailureText output_cause_;
};

}  // namespace zarvek
