// Whether the console carries the tool's own lines for a person beside its
// fixed bytes: the cut-records line, the findings, the near-key lines, the
// full count of B's left-over records, the overflow's data set and the line
// at a wait. A program that reads console output gets the fixed bytes alone.
#pragma once

namespace zarvek {

enum class Notes { kWritten, kLeftOut };

}  // namespace zarvek
