// zarvek joins two comma-separated data sets named at the console.
// Command-line arguments are not used: the notes say so.
#include "run/run_sequence.h"

int main(int argc, char**) { return zarvek::run(argc > 0 ? argc - 1 : 0); }
