// The end-to-end suite:
//   zarvek_e2e_test [gtest options] [--system=linux|windows] <command that starts zarvek>...
// e.g. `zarvek_e2e_test build/zarvek` or
// `zarvek_e2e_test --system=windows wine build-win/zarvek.exe`. The system is
// the one the program is built for (the build machine's when not given). The
// command's last word is the program file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/tool_system.h"
#include "support/workdir.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::vector<std::string> words(argv + 1, argv + argc);
  const std::string system_option = "--system=";
  if (!words.empty() && words[0].rfind(system_option, 0) == 0) {
    auto system = zarvek::tests::system_named(words[0].substr(system_option.size()));
    if (!system) {
      std::fprintf(stderr, "%s: unknown system in %s\n", argv[0], words[0].c_str());
      return 2;
    }
    zarvek::tests::set_tool_system(*system);
    words.erase(words.begin());
  }
  // Listing the cases (as ctest's discovery does) needs no tool.
  if (words.empty() && GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (words.empty()) {
    std::fprintf(stderr,
                 "usage: %s [gtest options] [--system=linux|windows] <command that starts "
                 "zarvek>...\n",
                 argv[0]);
    return 2;
  }
  zarvek::tests::set_tool_command(std::move(words));
  // A tool that ends without reading all its input must not kill the suite.
  signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
