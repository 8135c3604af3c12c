// zarvek joins two comma-separated data sets named at the console.
// Command-line arguments are ignored.
#include "run/run_sequence.h"

int main() { return zarvek::run(); }
