#include "run/record_io/record_reader.h"

#include <cstring>

namespace zarvek {
namespace {

// The first CR or LF among count bytes, or nullptr.
const char* find_line_end(const char* bytes, std::size_t count) {
  const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', count));
  std::size_t before_lf = lf != nullptr ? static_cast<std::size_t>(lf - bytes) : count;
  const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', before_lf));
  return cr != nullptr ? cr : lf;
}

}  // namespace

bool RecordReader::fill() {
  if (position_ < length_) return true;
  if (failed_) return false;
  long got = source_->read(buffer_.data(), buffer_.size());
  if (got < 0) failed_ = true;
  position_ = 0;
  length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (encoding_check_ == Look::kTaken) encoding_.look_at(buffer_.data(), length_);
  return length_ > 0;
}

void RecordReader::restart(Look encoding_check) {
  encoding_check_ = encoding_check;
  failed_ = false;
  after_cr_ = false;
  position_ = 0;
  length_ = 0;
  encoding_.restart();
}

RecordRead RecordReader::next(Record& record, bool* cut) {
  *cut = false;
  if (after_cr_) {
    after_cr_ = false;
    if (fill() && buffer_[position_] == '\n') ++position_;
  }

  if (!fill()) return failed_ ? RecordRead::kFailed : RecordRead::kEnd;

  // The buffer is searched a block at a time for the line's end: within
  // its first 80 bytes, which are kept, then, for a longer line, in the
  // rest, which is dropped up to its end (a CR ends it there too). A line
  // may run across several blocks.
  Record line;
  std::size_t count = 0;
  bool ended = false;
  while (!ended && fill()) {
    const char* bytes = buffer_.data() + position_;
    const std::size_t available = length_ - position_;
    const std::size_t room = line.size() - count;
    const std::size_t span = room > 0 && room < available ? room : available;
    const char* line_end = find_line_end(bytes, span);
    const std::size_t passed =
        line_end != nullptr ? static_cast<std::size_t>(line_end - bytes) : span;
    if (room > 0) {
      std::memcpy(line.data() + count, bytes, passed);
      count += passed;
    } else if (passed > 0) {
      *cut = true;
    }
    position_ += passed;
    if (line_end != nullptr) {
      ++position_;
      after_cr_ = *line_end == '\r';
      ended = true;
    }
  }
  if (failed_) return RecordRead::kFailed;
  // A cut line keeps no lead byte without its trail byte: a blank stands
  // in its place.
  if (*cut && whole_characters(line.data(), line.size()) < line.size()) line.back() = kBlank;
  std::memset(line.data() + count, kBlank, line.size() - count);
  record = line;
  return RecordRead::kRecord;
}

}  // namespace zarvek
