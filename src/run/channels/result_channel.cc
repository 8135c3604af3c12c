#include "run/channels/result_channel.h"

#include <cstring>

#include "run/channels/path.h"

namespace zarvek {

bool ResultChannel::open(std::string_view path_bytes, const DataSetFiles& data_sets,
                         FailureText* cause) {
  Path path;
  if (!make_path(path_bytes, &path)) {
    cause->add("File name too long");
    return false;
  }

  // Compare files, not names: another spelling of the same file (a link,
  // a path through another directory) must be caught too.
  platform::FileId existing;
  if (platform::identify(path.c_str(), &existing)) {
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

  platform::OpenResult opened = platform::open_for_writing(path.c_str());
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

void ResultChannel::write_out() {
  if (buffered_ == 0 || failed_) return;
  ErrorText error;
  // Emptied here rather than at close, so that a run ended from outside at
  // any moment (a signal, a closed window) leaves no earlier run's tail
  // behind this run's bytes.
  if (!emptied_) {
    if (!platform::cut_file(handle_, 0, &error)) return fail(error);
    emptied_ = true;
  }
  std::size_t went_out = 0;
  bool ok = platform::write_file(handle_, buffer_.data(), buffered_, &went_out, &error);
  bytes_in_file_ += went_out;
  buffered_ = 0;
  if (!ok) fail(error);
}

bool ResultChannel::close() {
  if (!is_open()) return !failed_;
  write_out();
  ErrorText error;
  // A failed write may leave the file longer than the bytes it says went
  // out; nothing of the file may stand behind them.
  if (emptied_ && !platform::cut_file(handle_, bytes_in_file_, &error)) fail(error);
  if (!platform::close_file(handle_, &error)) fail(error);
  handle_ = platform::kNoHandle;
  return !failed_;
}

}  // namespace zarvek
