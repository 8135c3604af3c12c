#include "run/linux_error_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvek {
namespace {

// The Linux program words its failures itself; they must read as the C
// library on the same system words them, every error number through and
// beyond the last one.
TEST(LinuxErrorTextsTest, AreTheCLibrarysTexts) {
  for (int code = -2; code <= 140; ++code) {
    EXPECT_EQ(std::string(linux_error_text(code)), std::string(std::strerror(code)))
        << "error " << code;
  }
}

}  // namespace
}  // namespace zarvek
