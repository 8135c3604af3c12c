#include "run/channels/data_set_channel.h"

#include <cstring>

#include "run/channels/path.h"

namespace zarvek {

bool DataSetChannel::open(const NameField& name, Look encoding_check, FailureText* cause) {
  close();
  std::string_view path_bytes = trimmed(name);
  static_assert(kNameBytes <= kResultNameBytes, "a name field fits a path");
  Path path;
  make_path(path_bytes, &path);

  // A NUL byte would end the path early and open another file than the
  // one named: such a name designates no file at all.
  const bool cut_by_nul = std::memchr(path.c_str(), '\0', path_bytes.size()) != nullptr;
  // Reading console input as a data set would take the operator's next
  // answers, and opening its pipe anew can wait for a writer that never
  // comes: told apart before anything is opened.
  platform::FileId named;
  if (!cut_by_nul && platform::identify(path.c_str(), &named) &&
      platform::is_console_input(named)) {
    describe_console_input(path_bytes, cause);
    return false;
  }
  platform::OpenResult opened;
  if (cut_by_nul) {
    opened.status = platform::Opened::kMissing;
  } else {
    opened = platform::open_for_reading(path.c_str());
  }
  if (opened.status != platform::Opened::kOpened) {
    describe_failed_open(opened, path_bytes, cause);
    return false;
  }
  // Reading the tool's own output would read back what it writes, or wait
  // for ever on a pipe whose writing end it holds itself.
  if (platform::output_files().contain(opened.id)) {
    ErrorText ignored;
    platform::close_file(opened.handle, &ignored);
    describe_own_output(path_bytes, cause);
    return false;
  }
  handle_ = opened.handle;
  id_ = opened.id;
  name_ = name;
  name_length_ = path_bytes.size();
  reader_.restart(encoding_check);
  return true;
}

RecordRead DataSetChannel::next(Record& record, bool* cut, FailureText* cause) {
  RecordRead got = reader_.next(record, cut);
  if (got == RecordRead::kFailed) cause->add(error_.text);
  return got;
}

long DataSetChannel::read(char* bytes, std::size_t capacity) {
  return platform::read_file(handle_, bytes, capacity, &error_);
}

void DataSetChannel::close() {
  if (!is_open()) return;
  // Nothing was written to it, so a failing close loses nothing.
  ErrorText ignored;
  platform::close_file(handle_, &ignored);
  handle_ = platform::kNoHandle;
}

}  // namespace zarvek
