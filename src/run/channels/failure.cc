/*
 * Turns a failed opening, or a name that designates one of the program's own streams, into the
 * text the operator reads, and writes a whole failure to standard error. The describe functions
 * append to cause, and where the words are the tool's own they also set a trouble kind. report
 * prints the locus, then the cause.
 */
#include "run/channels/failure.h"

namespace zarvek {

void describe_failed_open(const platform::OpenResult& opened, std::string_view path,
                          FailureText* cause) {
  switch (opened.status) {
    case platform::Opened::kMissing:
      cause->add("File '").add(path).add("' does not exist");
      cause->set_trouble(Trouble::kNoSuchFile);
      return;
    case platform::Opened::kDenied:
      cause->add("Permission denied trying to open file '").add(path).add("'");
      cause->set_trouble(Trouble::kCannotOpen);
      return;
    case platform::Opened::kInUse:
      cause->add("File '").add(path).add("' is being written by another run");
      cause->set_trouble(Trouble::kCannotOpen);
      return;
    // These statuses take the system's own text alone, and the trouble kind stays as it was.
    case platform::Opened::kOpened:
    case platform::Opened::kReadOnly:
    case platform::Opened::kFailed:
      cause->add(opened.error);
      return;
  }
}

void describe_own_output(std::string_view path, FailureText* cause) {
  cause->add("File '").add(path).add("' is this program's own output (standard output or error)");
  cause->set_trouble(Trouble::kOther);
}

void describe_console_input(std::string_view path, FailureText* cause) {
  cause->add("File '").add(path).add("' is this program's console input (standard input)");
  cause->set_trouble(Trouble::kOther);
}

void report(const Failure& failure) {
  FailureText line;
  line.add("zarvek: ").add(failure.locus.view()).add("\n");
  platform::write_diagnostic(line.view().data(), line.view().size());
  // The buffer is reused, so it must be emptied or the cause line would repeat the locus.
  line.clear();
  line.add("zarvek: ").add(failure.cause.view()).add("\n");
  platform::write_diagnostic(line.view().data(), line.view().size());
}

}  // namespace zarvek
