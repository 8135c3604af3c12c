// The data set channel: one data set file at a time, opened by the name the
// operator typed, read record by record.
#pragma once

#include <string_view>

#include "codec/text.h"
#include "run/channels/failure.h"
#include "run/channels/platform.h"
#include "run/record_io/record_reader.h"

namespace zarvek {

class DataSetChannel final : public RecordSource, private ByteSource {
 public:
  // Opens the file named by name without its trailing blanks, its bytes to
  // be shown to the encoding check or not. On failure cause says why, in
  // the words the operator sees.
  bool open(const NameField& name, Look encoding_check, FailureText* cause);

  // Reads the next record; on kFailed cause holds the system's text.
  RecordRead next(Record& record, bool* cut, FailureText* cause) override;
  Encoding encoding() const override { return reader_.encoding(); }

  void close();

  bool is_open() const { return handle_ != platform::kNoHandle; }
  // The open file, for telling whether another name designates it.
  const platform::FileId& id() const { return id_; }
  // The name of the open file as typed, without trailing blanks.
  std::string_view name() const { return std::string_view(name_.data(), name_length_); }

 private:
  long read(char* bytes, std::size_t capacity) override;

  platform::Handle handle_ = platform::kNoHandle;
  platform::FileId id_;
  ErrorText error_;
  NameField name_;
  std::size_t name_length_ = 0;
  RecordReader reader_{*this};
};

}  // namespace zarvek
