// The result channel: the result file, opened for writing without being
// emptied. Output goes to the file through a fixed buffer, written out
// whenever it fills and at close. The file is cut to 0 bytes just before
// the first write: until then an existing file stays as it was, and from
// then on it holds a start of this run's output and nothing of an earlier
// run's; after a complete run, exactly this run's output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/text.h"
#include "run/channels/failure.h"
#include "run/channels/platform.h"
#include "run/record_io/lines.h"

namespace zarvek {

// The files of this run that the result file must not be.
struct DataSetFiles {
  platform::FileId a;  // closed by now, but still the operator's input
  platform::FileId b;  // open on the data set channel
};

class ResultChannel final : public Sink {
 public:
  // Opens (or creates) the file at path, a result name of at most
  // kResultNameBytes bytes, unless it designates one of the data set files
  // or the file open on standard output or standard error. A longer path
  // is refused, never cut. On failure cause says why.
  bool open(std::string_view path, const DataSetFiles& data_sets, FailureText* cause);

  // Room for output held back before it goes to the file.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  // Output is held back in the buffer and written out each time it fills.
  // A failure, of the cut too, is kept and stops all further writing. A
  // file that can only be read fails at the first put, untouched.
  void put(const char* bytes, std::size_t count) override;

  // True once writing has failed; cause() says why.
  bool failed() const override { return failed_; }
  const FailureText& cause() const { return cause_; }

  // Writes out what is buffered, cuts the file behind the last byte written
  // (after a failed write, behind the bytes that went out before it) and
  // closes it. False when writing, cutting or closing failed (cause() says
  // why).
  bool close();

  bool is_open() const { return handle_ != platform::kNoHandle; }

 private:
  void write_out();
  void fail(std::string_view why, Trouble trouble);
  void fail(const ErrorText& error);

  platform::Handle handle_ = platform::kNoHandle;
  bool read_only_ = false;
  bool emptied_ = false;             // cut to 0 bytes before the first write
  std::uint64_t bytes_in_file_ = 0;  // written from the file's start
  bool failed_ = false;
  FailureText cause_;
  std::size_t buffered_ = 0;
  std::array<char, kBufferBytes> buffer_;
};

}  // namespace zarvek
