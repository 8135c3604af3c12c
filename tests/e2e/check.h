// Assertions on what a run of zarvek left behind.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/workdir.h"

namespace zarvek::tests {

// Byte-for-byte equality that, on a mismatch, shows the first differing
// offset and line, readable, with the bytes around it.
testing::AssertionResult same_bytes(const char* actual_expr, const char* expected_expr,
                                    const std::string& actual, const std::string& expected);
#define EXPECT_BYTES(actual, expected) \
  EXPECT_PRED_FORMAT2(::zarvek::tests::same_bytes, actual, expected)

// A run that ended by itself with exit status 0 and nothing on standard error.
testing::AssertionResult ended_normally(const RunResult& run);

// A file-layer failure: exit status 2 and exactly two LF-ended lines on
// standard error, a locus line and the line with `cause` (bytes).
testing::AssertionResult file_layer_failure(const RunResult& run, const std::string& cause);

// The bytes of every plain file below the directory (symlinks are not
// followed), to show that a run changed none of them.
std::map<std::string, std::string> snapshot(const Workdir& dir);

}  // namespace zarvek::tests
