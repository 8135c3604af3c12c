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

#include "system.h"
#include "workdir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::vector<std::string> words(argv + 1, argv + argc);
  const std::string system_option = "--system=";
  if (!words.empty() && words[0].rfind(system_option, 0) == 0) {
    auto system = zarvek_e2e::SystemNamed(words[0].substr(system_option.size()));
    if (!system) {
      std::fprintf(stderr, "%s: unknown system in %s\n", argv[0], words[0].c_str());
      return 2;
    }
    zarvek_e2e::SetToolSystem(*system);
    words.erase(words.begin());
  }
  if (words.empty()) {
    std::fprintf(stderr,
                 "usage: %s [gtest options] [--system=linux|windows] <command that starts "
                 "zarvek>...\n",
                 argv[0]);
    return 2;
  }
  // Each run has its own working directory, so a relative path of the
  // command or of the program (its last word) is made absolute here, from
  // the directory the suite was started in.
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) {
    for (std::string* word : {&words.front(), &words.back()}) {
      if (word->find('/') != std::string::npos && (*word)[0] != '/') {
        *word = std::string(cwd) + "/" + *word;
      }
    }
  }
  zarvek_e2e::SetToolCommand(std::move(words));
  // A tool that ends without reading all its input must not kill the suite.
  signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
