// The end-to-end suite: zarvek_e2e_test [gtest options] <command that starts zarvek>...
// e.g. `zarvek_e2e_test build/zarvek` or `zarvek_e2e_test wine build-win/zarvek.exe`.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "workdir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [gtest options] <command that starts zarvek>...\n", argv[0]);
    return 2;
  }
  std::vector<std::string> words(argv + 1, argv + argc);
  // Each run has its own working directory, so a relative program path is
  // made absolute here, from the directory the suite was started in.
  if (words[0].find('/') != std::string::npos && words[0][0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) words[0] = std::string(cwd) + "/" + words[0];
  }
  zarvek_e2e::SetToolCommand(std::move(words));
  // A tool that ends without reading all its input must not kill the suite.
  signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
