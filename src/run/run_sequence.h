// The run from banner to closing wait: the console dialogue, the two data
// sets loaded, the result file written.
#pragma once

namespace zarvek {

// Runs once and returns the exit status: 0 after a normal run and after
// the tool's own stops, 2 after a failure of the file layer. Names are
// typed at the prompts; the argument_count arguments the program was
// started with are not used.
int run(int argument_count);

}  // namespace zarvek
