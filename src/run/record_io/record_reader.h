// Turns the bytes of a data set file into records: one line each, 80 bytes,
// blank-padded.
//
// A line ends at LF, at CR LF, or at a lone CR, wherever it stands. Of a
// longer line only the first 80 bytes count (79 and a blank when the 80th is
// the lead byte of a double-byte character) and the rest is dropped up to
// and including its line end. Every other byte, NUL and 0x1A included, is
// data. A last line without a line end is still a record. Every block read
// is also shown to an encoding check, which looks at the file's bytes as
// they stand, before any line is cut.
#pragma once

#include <array>
#include <cstddef>

#include "codec/text.h"
#include "run/record_io/encoding_check.h"
#include "run/record_io/failure_text.h"

namespace zarvek {

// Where the bytes come from: a file, or memory in tests.
class ByteSource {
 public:
  // Reads up to capacity bytes. Returns the number read, 0 at the end, -1
  // on failure.
  virtual long read(char* bytes, std::size_t capacity) = 0;

 protected:
  ~ByteSource() = default;
};

enum class RecordRead { kRecord, kEnd, kFailed };

// Whether a look at the bytes that only a person at the console is told of
// is taken, or skipped to save its pass over them.
enum class Look { kTaken, kSkipped };

class RecordReader {
 public:
  explicit RecordReader(ByteSource& source) : source_(&source) {}

  // Reads the next record. At the end or on failure the record is left as
  // it was. cut tells whether the line held more than 80 bytes.
  RecordRead next(Record& record, bool* cut);

  // Starts over on a new stream of the same source, showing its blocks to
  // the encoding check or not.
  void restart(Look encoding_check);

  // What the bytes read so far show of how the file was saved; no finding
  // while the check is skipped.
  Encoding encoding() const { return encoding_.verdict(); }

 private:
  // Refills the buffer when it is used up; false at the end or on failure.
  bool fill();

  ByteSource* source_;
  bool failed_ = false;
  bool after_cr_ = false;  // the last record ended at a CR: an LF next belongs to it
  Look encoding_check_ = Look::kTaken;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  EncodingCheck encoding_;
  std::array<char, 64 * 1024> buffer_;
};

// Where the loader takes records from: the data set channel, or memory.
class RecordSource {
 public:
  // The next record; on kFailed cause holds why.
  virtual RecordRead next(Record& record, bool* cut, FailureText* cause) = 0;
  // What the bytes read so far show of how the file was saved.
  virtual Encoding encoding() const = 0;

 protected:
  ~RecordSource() = default;
};

}  // namespace zarvek
