// The operating system as the channels see it: the three standard streams
// and the files behind the data set and result channels. One implementation
// per platform (platform_posix.cc, platform_windows.cc); nothing else in the
// tool talks to the operating system.
//
// Paths are the bytes the operator typed (Shift_JIS), NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run/record_io/failure_text.h"

namespace zarvek::platform {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// Tells apart files, not names: device and inode, or volume serial number
// and file identity (128 bits where the system gives them, else the 64-bit
// file index).
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index_high = 0;
  std::uint64_t index_low = 0;

  friend bool operator==(const FileId& a, const FileId& b) {
    return a.volume == b.volume && a.index_high == b.index_high && a.index_low == b.index_low;
  }
};

// The files open on standard output and standard error (off Windows any
// kind of file, a pipe too; on Windows disk files only). Whatever the tool
// writes goes there, so neither may be read as a data set or taken as the
// result file.
struct OutputFiles {
  FileId ids[2];
  int count = 0;

  bool contain(const FileId& id) const {
    for (int i = 0; i < count; ++i) {
      if (ids[i] == id) return true;
    }
    return false;
  }
};

enum class Opened {
  kOpened,    // handle is valid
  kReadOnly,  // result file only: opened for reading, because writing is refused
  kMissing,   // no such file
  kDenied,    // exists but cannot be opened: no access, locked, not a file
  kInUse,     // result file only: another run holds it for writing (off Windows)
  kFailed,    // any other failure; error holds the system's text
};

struct OpenResult {
  Opened status = Opened::kFailed;
  Handle handle = kNoHandle;
  FileId id;  // of the opened file
  ErrorText error;
};

// Puts the standard streams into the modes the tool needs: output and
// diagnostics byte for byte, console input with CR LF as one line end, and
// a write to a pipe that its reader has closed a failed write, not the end
// of the process.
void start_console();

// True when the console window is this program's alone: a start by a
// double-click opens it for the run and closes it the moment the run ends,
// so a last message would vanish unread. False for a start from a command
// prompt, with console input or output redirected or piped, and off
// Windows.
bool console_closes_with_run();

// True when console output is a terminal or a console window that a person
// reads, false for a pipe, a file or another device.
bool console_output_is_interactive();

// Windows hands over a dragged or copied path that holds a blank in double
// quotes, and no Windows file name can hold a '"': a name typed in quotes
// is meant without them there.
#if defined(_WIN32)
inline constexpr bool kNamesMayBeQuoted = true;
#else
inline constexpr bool kNamesMayBeQuoted = false;
#endif

// Reads console input. Returns the number of bytes read, 0 at its end,
// -1 on failure. Input that is not there yet is waited for, also on a
// stream that another program left in non-blocking mode.
long read_console(char* bytes, std::size_t capacity);

// Reads console input once more after it has ended, as read_console()
// does: a console window can be read again after Ctrl+Z, also where the C
// runtime answers every read after an end with 0.
long read_console_after_end(char* bytes, std::size_t capacity);

// Drops what a person typed ahead that console input has not handed over
// yet, as a wait that holds a message on the screen needs: a line typed
// before the message stood there is no answer to it. Only console input
// that a person types, a terminal or a console window; true then. False,
// and nothing dropped, for a pipe or a file, whose bytes are the answers
// as given.
bool drop_typed_ahead();

// Writes all bytes to console output; false when that fails (error filled).
// A stream that cannot take more yet is waited for, as for reading.
bool write_console(const char* bytes, std::size_t count, ErrorText* error);

// Writes all bytes to standard error, waiting as console output does.
void write_diagnostic(const char* bytes, std::size_t count);

// Opens the null device on each of the three standard streams that is
// closed (as a cron job or a service may start the tool), before any file
// is opened: else a data set or result file would take a stream's place,
// and console output or diagnostics would go into it. False when that
// fails (error filled).
bool open_closed_standard_streams(ErrorText* error);

// The files open on standard output and standard error now.
OutputFiles output_files();

// True when id is the file that console input comes from and that file is
// no regular file: a pipe, a terminal or a socket would hand over the
// operator's next answers to whoever reads it. A regular file behind console
// input is opened anew by its name and read from its start, as any other.
// Always false on Windows, where only disk files have an identity.
bool is_console_input(const FileId& id);

// Makes a write beyond the process's file-size limit fail like any other
// write, instead of ending the process before the result file is cut
// behind the bytes that went out.
void fail_writes_beyond_size_limit();

// Opens an existing regular file for reading (a data set file), or a pipe
// off Windows. Anything else (a directory, a device, a socket; on Windows
// any handle that is not a disk file: NUL, CON, AUX, COMn, LPTn) is
// kDenied, and nothing is read from it. Telling what path designates never
// waits: a device or a pipe without a writer cannot hold up the refusal;
// only a pipe, once found, waits for its writer.
OpenResult open_for_reading(const char* path);

// Opens the result file for writing from its start without emptying it,
// creating an empty ordinary file when it is missing. When writing is
// refused but reading is allowed, opens it for reading and says kReadOnly.
// A name that designates anything but a regular file is kDenied, and
// nothing is written to it. Never kMissing: a missing file is created.
// A file opened for writing is held for this run alone until it is closed,
// without waiting for it: off Windows by an advisory lock, which another
// run that holds it refuses with kInUse; on Windows by sharing it for
// reading only, which another run's opening refuses with kDenied. Either
// refusal comes before anything is written, and leaves the file as it was.
OpenResult open_for_writing(const char* path);

// The identity of the file that path designates; false when it designates
// none.
bool identify(const char* path, FileId* id);

// Reads from an open file at its position. Returns the number of bytes
// read, 0 at its end, -1 on failure (error filled).
long read_file(Handle handle, char* bytes, std::size_t capacity, ErrorText* error);

// Writes all bytes at the file's position and says in written how many
// went to the file, all of them unless it fails (error filled).
bool write_file(Handle handle, const char* bytes, std::size_t count, std::size_t* written,
                ErrorText* error);

// Cuts a regular file opened for writing (the result file; nothing else is
// opened for writing) behind its first size bytes. The file's position
// stands at size when it is called: the result channel cuts to 0 before its
// first write and behind its last byte at close. False on failure (error
// filled).
bool cut_file(Handle handle, std::uint64_t size, ErrorText* error);

// Closes an open file; false when the system reports a failure (error
// filled), for instance data that could not be written out.
bool close_file(Handle handle, ErrorText* error);

}  // namespace zarvek::platform
