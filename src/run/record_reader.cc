#include "run/record_reader.h"

namespace zarvek {

bool RecordReader::fill() {
  if (position_ < length_) return true;
  if (failed_) return false;
  long got = source_->read(buffer_.data(), buffer_.size());
  if (got < 0) failed_ = true;
  position_ = 0;
  length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  return length_ > 0;
}

void RecordReader::restart() {
  failed_ = false;
  after_cr_ = false;
  position_ = 0;
  length_ = 0;
}

RecordRead RecordReader::next(Record& record, bool* cut) {
  *cut = false;
  if (after_cr_) {
    after_cr_ = false;
    if (fill() && buffer_[position_] == '\n') ++position_;
  }
  if (!fill()) return failed_ ? RecordRead::kFailed : RecordRead::kEnd;

  Record line;
  std::size_t count = 0;
  bool ended = false;
  while (!ended && fill()) {
    char byte = buffer_[position_++];
    if (byte == '\n') {
      ended = true;
    } else if (count < line.size()) {
      if (byte == '\r') {
        after_cr_ = true;
        ended = true;
      } else {
        line[count++] = byte;
      }
    } else if (byte != '\r') {
      // Beyond byte 80 the rest of the line is dropped, and a CR there ends
      // nothing; a CR before the LF is no lost data.
      *cut = true;
    }
  }
  if (failed_) return RecordRead::kFailed;
  for (std::size_t i = count; i < line.size(); ++i) line[i] = kBlank;
  record = line;
  return RecordRead::kRecord;
}

}  // namespace zarvek
