#include "run/run_sequence.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "match/loader.h"
#include "match/matching.h"
#include "match/result_file.h"
#include "match/tables.h"
#include "run/channels/console.h"
#include "run/channels/data_set_channel.h"
#include "run/channels/failure.h"
#include "run/channels/platform.h"
#include "run/channels/result_channel.h"
#include "run/explanation.h"
#include "run/notes.h"
#include "run/notes_switch.h"
#include "run/record_io/lines.h"
#include "run/result_name.h"
#include "run/texts.h"

namespace zarvek {
namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFileFailure = 2;

// Everything the run keeps lives here, for the whole run.
Console console;
DataSetChannel data_set;
ResultChannel result;
RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;
NameField name_a;
NameField name_b;

// Where a failure happened, as its locus names it: the standard streams
// before the run starts, or one of the four channels.
enum class Channel { kStandardStreams, kConsoleInput, kConsoleOutput, kDataSet, kResult };

std::string_view name_of(Channel channel) {
  switch (channel) {
    case Channel::kStandardStreams:
      return "standard streams";
    case Channel::kConsoleInput:
      return "console input";
    case Channel::kConsoleOutput:
      return "console output";
    case Channel::kDataSet:
      return "data set channel";
    case Channel::kResult:
      return "result channel";
  }
  return "";
}

// Whether the locus of a failure on channel names the file connected to it.
bool has_file(Channel channel) {
  return channel == Channel::kDataSet || channel == Channel::kResult;
}

// Whether a failure on channel is explained on the console, in a held
// window: not once console output has failed, nor before the run starts,
// when the console may be a stream just put in place of a closed one.
// Console input can be read again after Ctrl+Z in a console window.
bool is_explained(Channel channel) {
  return channel != Channel::kConsoleOutput && channel != Channel::kStandardStreams;
}

// A window opened for the run alone closes as soon as the run ends: a stop
// without a wait of its own waits for Enter first, so that its message can
// be read, after the line that explains a failure (none for the tool's own
// stops). The wait reads even after console input has ended. False when
// console output has failed, for the caller to report or not.
bool hold_window_open(std::string_view explained) {
  if (!platform::console_closes_with_run()) return true;
  Lines say(console);
  write_enter_closes(say, explained);
  if (console.failed()) return false;
  console.drop_typed_ahead();
  console.wait_for_enter_to_close();
  return true;
}

// Ends the run with a file-layer failure. file is the name connected to the
// channel, empty when none is; tried is the name that could not be opened,
// when that is the failure.
int fail(std::string_view step, Channel channel, std::string_view file, const FailureText& cause,
         std::string_view tried = {}) {
  Failure failure;
  failure.locus.add(step).add(": ").add(name_of(channel));
  if (has_file(channel)) {
    if (file.empty()) {
      failure.locus.add(", no file");
    } else {
      failure.locus.add(", file '").add(file).add("'");
    }
  }
  failure.cause.add(cause.view());
  report(failure);
  if (!is_explained(channel)) return kExitFileFailure;
  // A failure reported already stays the one reported, even when the
  // console fails while it is explained.
  const std::string_view explained = channel == Channel::kConsoleInput
                                         ? texts::kExplainInputEnded
                                         : explanation(cause.trouble(), tried);
  hold_window_open(explained);
  return kExitFileFailure;
}

// Ends the run when a data set named tried could not be opened; when no
// window holds its explanation, the notes tell of a name that begins with
// the UTF-8 mark.
int fail_opening(Notes& notes, std::string_view step, const FailureText& cause,
                 std::string_view tried) {
  const int status = fail(step, Channel::kDataSet, {}, cause, tried);
  if (!platform::console_closes_with_run()) notes.marked_name(tried);
  return status;
}

int fail_console_input(std::string_view step) {
  FailureText cause;
  cause.add("End of file");
  return fail(step, Channel::kConsoleInput, {}, cause);
}

int fail_console_output() {
  return fail("writing a message", Channel::kConsoleOutput, {}, console.cause());
}

// A step either lets the run go on or ends it with an exit status.
using Step = std::optional<int>;
constexpr Step kGoOn = std::nullopt;

// Ends the run once a write to console output has failed.
Step stop_if_console_failed() { return console.failed() ? Step(fail_console_output()) : kGoOn; }

void write_banner(Lines& say) {
  constexpr std::string_view kDoubleRule = "====================================================";
  say.end().blanks(1).text(kDoubleRule).end();
  say.text(texts::kBannerTitle).end();
  say.blanks(1).text(kDoubleRule).end().blanks(2).text("[170413]").end();
}

void write_help(Lines& say) {
  say.end().text(texts::kHelpData).end();
  say.end().text(texts::kHelpExample1).end();
  say.text(texts::kHelpExample2).end();
  say.text(texts::kHelpExample3).end();
  say.text(texts::kHelpExample4).end();
  say.text(texts::kHelpEllipsis).end();
  say.end().text(texts::kHelpReference).end();
  say.text(texts::kHelpStrings).end();
  say.text(texts::kHelpFields).end();
}

// Two "Oh No>" lines, then the wait for Enter before the tool's own stop,
// which the notes tell of: in a window of its own as the held window does.
int stop_with(Lines& say, Notes& notes, std::string_view what, std::string_view hint) {
  say.end().text(what).end().text(hint).end();
  notes.line_at_wait(platform::console_closes_with_run());
  if (Step stop = stop_if_console_failed()) return *stop;
  // The message is to be read before Enter ends the run.
  console.drop_typed_ahead();
  if (!console.wait_for_enter()) return fail_console_input("waiting for Enter");
  return kExitNormal;
}

// Reads a name at the prompt that stands on the console.
Step read_name(Lines& say, Notes& notes, NameField* name, std::string_view step) {
  const Quotes quotes = platform::kNamesMayBeQuoted ? Quotes::kDropped : Quotes::kKept;
  switch (console.read_name(*name, quotes)) {
    case NameRead::kName:
      return kGoOn;
    case NameRead::kEnd:
      return fail_console_input(step);
    case NameRead::kTooLong:
      // Cutting the name could open another file than the one named.
      return stop_with(say, notes, texts::kLongName, texts::kLongNameHint);
  }
  return kGoOn;
}

// Loads the data set open on the data set channel, with the notes on what
// loading found.
Step load_data_set(Notes& notes, RecordTable* table, DataSetLetter letter, LoadReport* report,
                   std::string_view step) {
  FailureText cause;
  const Loaded loaded = load(data_set, *table, letter, console, notes.looks(), report, &cause);
  if (loaded == Loaded::kComplete) {
    notes.cut_records(letter, *report);
    notes.findings(letter, report->findings);
  } else if (loaded == Loaded::kOverflow) {
    notes.overflowing_data_set(letter);
  }
  if (Step stop = stop_if_console_failed()) return stop;
  switch (loaded) {
    case Loaded::kComplete:
      return kGoOn;
    case Loaded::kOverflow:
      if (!hold_window_open({})) return fail_console_output();
      return kExitNormal;
    case Loaded::kFailed:
      return fail(step, Channel::kDataSet, data_set.name(), cause);
  }
  return kGoOn;
}

int run_steps(Notes& notes, int argument_count) {
  // Before any file is opened.
  ErrorText error;
  if (!platform::open_closed_standard_streams(&error)) {
    FailureText cause;
    cause.add(error);
    return fail("starting", Channel::kStandardStreams, {}, cause);
  }
  platform::fail_writes_beyond_size_limit();
  Lines say(console);
  write_banner(say);
  write_help(say);
  notes.arguments_ignored(argument_count);

  say.end().text(texts::kPromptA).prompt();
  if (Step stop = stop_if_console_failed()) return *stop;
  if (Step stop = read_name(say, notes, &name_a, "reading the name of data set A")) return *stop;
  if (FailureText cause; !data_set.open(name_a, notes.looks(), &cause)) {
    return fail_opening(notes, "opening data set A", cause, trimmed(name_a));
  }
  LoadReport a;
  if (Step stop = load_data_set(notes, &no, DataSetLetter::kA, &a, "reading data set A")) {
    return *stop;
  }
  const platform::FileId file_a = data_set.id();
  data_set.close();

  say.end().end().text(texts::kPromptB).prompt();
  if (Step stop = stop_if_console_failed()) return *stop;
  if (Step stop = read_name(say, notes, &name_b, "reading the name of data set B")) return *stop;
  if (FailureText cause; !data_set.open(name_b, notes.looks(), &cause)) {
    return fail_opening(notes, "opening data set B", cause, trimmed(name_b));
  }

  const int p = dot_position(name_b);
  if (p == 0) return stop_with(say, notes, texts::kNoDot, texts::kNoDotHint);

  const ResultName result_name(name_b, p);
  if (FailureText cause;
      !result.open(result_name.view(), DataSetFiles{file_a, data_set.id()}, &cause)) {
    return fail("opening the result file", Channel::kResult, {}, cause);
  }
  say.end().blanks(kLabelIndent).text(texts::kResultIs).text(result_name.view()).blanks(2);
  say.text(texts::kResultSaved).end();
  if (Step stop = stop_if_console_failed()) return *stop;

  LoadReport b;
  if (Step stop = load_data_set(notes, &no2, DataSetLetter::kB, &b, "reading data set B")) {
    return *stop;
  }
  data_set.close();

  // From here on the result file is written whole and closed, whatever
  // happens to the console; a failed console is reported first, then a
  // failed result.
  const ResultNames names{name_a, name_b, result_name.view()};
  match(no, a, no2, b, pairing, index);
  const ResultWritten written = write_result(names, no, a, no2, b, pairing, result, console);
  if (written.unmatched_told > 0) {
    notes.unmatched_in_full(written.unmatched_told);
    notes.near_keys(no, a, no2, b, pairing, index);
  }
  const bool closed = result.close();
  const Step console_stop = stop_if_console_failed();
  if (!closed || !written.whole) {
    return fail("writing the result file", Channel::kResult, result_name.view(), result.cause());
  }
  if (console_stop) return *console_stop;

  say.end().end().blanks(kLabelIndent).text(texts::kClosing).end();
  if (Step stop = stop_if_console_failed()) return *stop;
  if (!console.wait_for_enter()) return fail_console_input("waiting for Enter");
  return kExitNormal;
}

}  // namespace

int run(int argument_count) {
  platform::start_console();
  // Decided once, before the first line is written.
  Notes notes(console,
              notes_for(std::getenv("ZARVEK_NOTES"), platform::console_output_is_interactive()));
  int status = run_steps(notes, argument_count);
  // Whatever is still open at the end is written out and closed. A result
  // file still open here has had nothing put on it (it is closed as soon as
  // it is written), so it stays as it was.
  console.flush();
  data_set.close();
  result.close();
  return status;
}

}  // namespace zarvek
