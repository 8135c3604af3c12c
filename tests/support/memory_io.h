// Channels in memory for tests: records read from a byte string, output
// collected in a string.
#pragma once

#include <cstring>
#include <string>

#include "run/record_io/lines.h"
#include "run/record_io/record_reader.h"

namespace zarvek::tests {

// Hands out a byte string in reads of at most chunk bytes, so that line
// ends across read boundaries are exercised too.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string bytes, std::size_t chunk = 1 << 20)
      : bytes_(std::move(bytes)), chunk_(chunk) {}
  long read(char* out, std::size_t capacity) override {
    std::size_t count = std::min({capacity, chunk_, bytes_.size() - position_});
    std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

class MemoryRecords final : public RecordSource {
 public:
  explicit MemoryRecords(std::string bytes, std::size_t chunk = 1 << 20)
      : bytes_(std::move(bytes), chunk), reader_(bytes_) {}
  RecordRead next(Record& record, bool* cut, FailureText*) override {
    return reader_.next(record, cut);
  }
  Encoding encoding() const override { return reader_.encoding(); }

 private:
  MemoryBytes bytes_;
  RecordReader reader_;
};

class MemorySink final : public Sink {
 public:
  void put(const char* bytes, std::size_t count) override { text.append(bytes, count); }
  void flush() override { ++flushes; }
  std::string text;
  int flushes = 0;
};

}  // namespace zarvek::tests
