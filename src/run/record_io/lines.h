// How messages and list-layout lines are laid out on console output and in
// the result file: line ends are CR LF, numbers are right-aligned in a fixed
// number of columns, text is written byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/text.h"

namespace zarvek {

// Where a channel's output bytes go.
class Sink {
 public:
  virtual void put(const char* bytes, std::size_t count) = 0;
  // The bytes so far end a line or a prompt; the console shows them now.
  virtual void flush() {}
  // True once the channel has failed and takes no more output.
  virtual bool failed() const { return false; }

 protected:
  ~Sink() = default;
};

// What ends every line, on the console and in the result file.
inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr int kMaxNumberWidth = 11;

// A console line led by a label with an arrow ("→ データＡは") stands ten
// blanks in, as the dialogue's own lines of results do.
inline constexpr int kLabelIndent = 10;

// The second line of a two-line note on the console stands under the text
// of the first line's label: the label's indent, then the width of the
// arrow and its blank ("→ ").
inline constexpr int kNoteSecondLineIndent = kLabelIndent + 3;

// Writes value right-aligned in width columns (1 to 11) to out: leading
// blanks, a minus sign when negative, and width asterisks when it does not
// fit. Returns width.
int format_right(std::int32_t value, int width, char* out);

// Builds lines item by item on a sink.
class Lines {
 public:
  explicit Lines(Sink& sink) : sink_(sink) {}

  // Ends the line with CR LF and hands it on. Called before a text, it
  // gives an empty line.
  Lines& end();
  Lines& blanks(int count);
  Lines& text(std::string_view bytes);
  Lines& text(const char* bytes, std::size_t count) { return text(std::string_view(bytes, count)); }
  // A number right-aligned in width columns (1 to 11), as format_right().
  Lines& number(std::int32_t value, int width);
  // A number item of a list-layout line: one separating blank, then the
  // number in 11 columns.
  Lines& list_number(std::int32_t value);
  // Leaves a prompt standing without a line end.
  void prompt() { sink_.flush(); }

 private:
  Sink& sink_;
};

}  // namespace zarvek
