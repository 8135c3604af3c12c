// Times whole runs of several commands with little overhead of its own:
// each run is one posix_spawn and one wait4, its wall time taken around
// both. The commands take turns, round by round, so that drift of the
// machine spreads over all of them. Standard input of every run comes from
// a file, standard output and standard error go to /dev/null.
//
// Usage: time_runs RUNS INPUT COMMAND... with the commands separated by
// "::", e.g. time_runs 21 answers.txt cat a.csv b.csv :: ./zarvek
// Prints one line per command: its median and smallest wall time, then the
// median and smallest CPU time of the child (user and system time, from
// wait4), in milliseconds. CPU time moves less with the machine's load than
// wall time. (Peak memory is left to /usr/bin/time -v: the resource usage
// of a spawned child carries the spawner's own high-water mark.)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::vector<char*> argv;  // null-terminated
  std::vector<double> milliseconds;
  std::vector<double> cpu_milliseconds;
};

double milliseconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

bool run_once(Command& command, const char* input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int error =
      posix_spawnp(&child, command.argv[0], &actions, nullptr, command.argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "time_runs: cannot start %s: %s\n", command.argv[0], std::strerror(error));
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  auto elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "time_runs: %s failed (status %d)\n", command.argv[0], status);
    return false;
  }
  command.milliseconds.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
  command.cpu_milliseconds.push_back(milliseconds_of(usage.ru_utime) +
                                     milliseconds_of(usage.ru_stime));
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: time_runs RUNS INPUT COMMAND [:: COMMAND]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* input = argv[2];
  std::vector<Command> commands(1);
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "::") == 0) {
      commands.emplace_back();
    } else {
      commands.back().argv.push_back(argv[i]);
    }
  }
  for (Command& command : commands) {
    if (command.argv.empty()) return 2;
    command.argv.push_back(nullptr);
  }
  // One warm-up run each, then the timed rounds.
  for (Command& command : commands) {
    if (!run_once(command, input)) return 1;
    command.milliseconds.clear();
    command.cpu_milliseconds.clear();
  }
  for (int round = 0; round < runs; ++round) {
    for (Command& command : commands) {
      if (!run_once(command, input)) return 1;
    }
  }
  for (const Command& command : commands) {
    std::printf(
        "%.3f %.3f %.3f %.3f\n", median(command.milliseconds),
        *std::min_element(command.milliseconds.begin(), command.milliseconds.end()),
        median(command.cpu_milliseconds),
        *std::min_element(command.cpu_milliseconds.begin(), command.cpu_milliseconds.end()));
  }
  return 0;
}
