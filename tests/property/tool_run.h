// Runs zarvek once in a fresh directory holding dataA.csv and dataB.csv,
// with the console answers given, and collects what it leaves behind.
#pragma once

#include <string>
#include <vector>

namespace zarvek_property {

struct ToolRun {
  std::string how;  // "exit status N", "killed by signal N"; empty when it could not start
  int status = -1;  // exit status when it exited
  std::string out;  // console output
  std::string err;  // standard error
  bool result_exists = false;
  std::string result;  // dataB.ZARVEK.csv
};

class ToolDirectory {
 public:
  ToolDirectory();   // a fresh directory under $TMPDIR or /tmp
  ~ToolDirectory();  // removes it unless keep() was called
  ToolDirectory(const ToolDirectory&) = delete;
  ToolDirectory& operator=(const ToolDirectory&) = delete;

  // Starts command (the tool and any words before it, e.g. wine) in the
  // directory; the run is killed after time_limit seconds.
  ToolRun run(const std::vector<std::string>& command, const std::string& a_bytes,
              const std::string& b_bytes, const std::string& console_input, unsigned time_limit);
  void keep() { keep_ = true; }
  const std::string& path() const { return base_; }

 private:
  std::string base_;  // holds the captured streams and work/, the tool's directory
  bool keep_ = false;
};

}  // namespace zarvek_property
