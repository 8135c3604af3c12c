#include "run/channels/result_channel.h"

#include <cstring>

namespace zarvek {

bool ResultChannel::open(std::string_view path_bytes, const DataSetFiles& data_sets,
                         FailureText* cause) {
  // A cut name would open another file than the one named.
  if (path_bytes.size() > static_cast<std::size_t>(kResultNameBytes)) {
    cause->add("File name too long");
    return false;
  }
  char path[kResultNameBytes + 1];
  std::memcpy(path, path_bytes.data(), path_bytes.size());
  path[path_bytes.size()] = '\0';

  // Compare files, not names: another spelling of the same file (a link,
  // a path through another directory) must be caught too.
  platform::FileId existing;
  if (platform::identify(path, &existing)) {
    if (existing == data_sets.b) {
      cause->add("File already opened in another unit");
      cause->set_trouble(Trouble::kReplacesDataSet);
      return false;
    }
    if (existing == data_sets.a) {
      cause->add("Result file '").add(path_bytes).add("' would overwrite data set A's file");
      cause->set_trouble(Trouble::kReplacesDataSet);
      return false;
    }
    // The result would be mixed into the console output or diagnostics.
    if (platform::output_files().contain(existing)) {
      describe_own_output(path_bytes, cause);
      return false;
    }
  }

  platform::OpenResult opened = platform::open_for_writing(path);
  if (opened.status != platform::Opened::kOpened && opened.status != platform::Opened::kReadOnly) {
    describe_failed_open(opened, path_bytes, cause);
    return false;
  }
  handle_ = opened.handle;
  read_only_ = opened.status == platform::Opened::kReadOnly;
  return true;
}

void ResultChannel::fail(std::string_view why, Trouble trouble) {
  if (failed_) return;
  failed_ = true;
  cause_.add(why);
  cause_.set_trouble(trouble);
}

void ResultChannel::fail(const ErrorText& error) {
  if (failed_) return;
  failed_ = true;
  cause_.add(error);
}

void ResultChannel::put(const char* bytes, std::size_t count) {
  if (failed_) return;
  if (read_only_) return fail("Cannot write to file opened for READ", Trouble::kReadOnly);
  while (count > 0) {
    if (buffered_ == buffer_.size()) {
      write_out();
      if (failed_) return;
    }
    std::size_t room = buffer_.size() - buffered_;
    std::size_t chunk = count < room ? count : room;
    std::memcpy(buffer_.data() + buffered_, bytes, chunk);
    buffered_ += chunk;
    bytes += chunk;
    count -= chunk;
  }
}

// Writes go one after the other from the start of the file, where it was
// opened; nothing touches the file before the first of them. The first one
// empties the file before it writes, so that a run ended from outside at
// any later moment (a signal, a closed window) leaves a start of this run's
// result, never this run's bytes followed by an earlier run's tail.
void ResultChannel::write_out() {
  if (buffered_ == 0 || failed_) return;
  ErrorText error;
  if (!written_to_) {
    if (!platform::cut_file(handle_, 0, &error)) return fail(error);
    written_to_ = true;
  }
  std::size_t went_out = 0;
  bool ok = platform::write_file(handle_, buffer_.data(), buffered_, &went_out, &error);
  written_ += went_out;
  buffered_ = 0;
  if (!ok) fail(error);
}

bool ResultChannel::close() {
  if (!is_open()) return !failed_;
  write_out();
  ErrorText error;
  // A failed write may leave the file longer than the bytes it says went
  // out; nothing of the file may stand behind them.
  if (written_to_ && !platform::cut_file(handle_, written_, &error)) fail(error);
  if (!platform::close_file(handle_, &error)) fail(error);
  handle_ = platform::kNoHandle;
  return !failed_;
}

void ResultChannel::abandon() {
  buffered_ = 0;
  close();
}

}  // namespace zarvek
