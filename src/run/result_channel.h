// The result channel: the result file, opened for writing without being
// emptied, and cut behind the first line written, so that a run that stops
// before writing leaves an existing file as it was.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "run/failure.h"
#include "run/lines.h"
#include "run/platform.h"

namespace zarvek {

// The files of this run that the result file must not be.
struct DataSetFiles {
  platform::FileId a;  // closed by now, but still the operator's input
  platform::FileId b;  // open on the data set channel
};

class ResultChannel final : public Sink {
 public:
  // Opens (or creates) the file at path, unless it designates one of the
  // data set files. On failure cause says why.
  bool open(std::string_view path, const DataSetFiles& data_sets, FailureText* cause);

  // Output is buffered, and the file is emptied just before the first
  // bytes go to it. A failure is kept and stops all further writing.
  void put(const char* bytes, std::size_t count) override;

  // True once writing has failed; cause() says why.
  bool failed() const override { return failed_; }
  std::string_view cause() const { return cause_.view(); }

  // Writes out what is buffered and closes the file. False when anything
  // written was lost (cause() says why).
  bool close();

  bool is_open() const { return handle_ != platform::kNoHandle; }
  std::string_view name() const { return std::string_view(name_.data(), name_length_); }

 private:
  void flush();
  void fail(std::string_view why);

  platform::Handle handle_ = platform::kNoHandle;
  bool read_only_ = false;
  bool emptied_ = false;
  bool failed_ = false;
  FailureText cause_;
  std::array<char, 96> name_;
  std::size_t name_length_ = 0;
  std::size_t buffered_ = 0;
  std::array<char, 64 * 1024> buffer_;
};

}  // namespace zarvek
