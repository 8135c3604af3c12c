// Windows side of the platform interface: Win32 file handles, and the C
// runtime's descriptors for the standard streams.
//
// Names arrive as the Shift_JIS bytes the operator typed. They are turned
// into UTF-16 from code page 932 and opened with the wide functions, so that
// the same bytes name the same file whatever the system's code page is.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "run/channels/platform.h"

namespace zarvek::platform {
namespace {

constexpr UINT kShiftJis = 932;

// Room for the longest name the tool builds (an 80-byte name and its result
// suffix); a Shift_JIS byte never gives more than one UTF-16 unit.
constexpr int kWideNameCapacity = 256;

// Files are read while other programs have them open, for reading or for
// writing (a spreadsheet holding the data set, say).
constexpr DWORD kShareForReading = FILE_SHARE_READ | FILE_SHARE_WRITE;
// The result file may be looked at while it is written, not changed.
constexpr DWORD kShareForWriting = FILE_SHARE_READ;
// Asking for a file's identity must work whoever has it open.
constexpr DWORD kShareAny = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE as_native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle as_handle(HANDLE native) { return reinterpret_cast<Handle>(native); }

// Copies the system's text for `code`, cut at a character boundary and
// without the line end that the system puts after it, and tells a full
// disk.
void set_error(ErrorText* error, DWORD code) {
  if (error == nullptr) return;
  error->disk_full = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) {
    std::snprintf(error->text, sizeof(error->text), "Windows error %lu",
                  static_cast<unsigned long>(code));
    return;
  }
  while (length > 0 &&
         (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ')) {
    --length;
  }
  // The text is in the system's code page, where a lead byte and its trail
  // byte must stay together.
  std::size_t kept = 0;
  const std::size_t room = sizeof(error->text) - 1;
  while (kept < length) {
    std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[kept])) ? 2 : 1;
    if (kept + step > length || kept + step > room) break;
    kept += step;
  }
  std::memcpy(error->text, text, kept);
  error->text[kept] = '\0';
  LocalFree(text);
}

// False when the bytes are no Shift_JIS text: such a name cannot be turned
// into the file's real name, and a replacement character would name another
// file.
bool widen(const char* path, wchar_t (&wide)[kWideNameCapacity]) {
  int count =
      MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, path, -1, wide, kWideNameCapacity);
  return count > 0;
}

// The 128-bit identity where the system gives one: on ReFS the 32-bit volume
// serial number and 64-bit file index need not be unique, and a missed
// match would let the result file overwrite data set B. Which of the two
// answers depends on the system and the volume, not on the handle, so one
// file always gets the same identity.
bool id_of(HANDLE file, FileId* id, DWORD* code) {
  FILE_ID_INFO wide_id;
  if (GetFileInformationByHandleEx(file, FileIdInfo, &wide_id, sizeof(wide_id))) {
    static_assert(sizeof(wide_id.FileId.Identifier) == 16, "a 128-bit file identity");
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&low, wide_id.FileId.Identifier, sizeof(low));
    std::memcpy(&high, wide_id.FileId.Identifier + sizeof(low), sizeof(high));
    id->volume = wide_id.VolumeSerialNumber;
    id->index_high = high;
    id->index_low = low;
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    *code = GetLastError();
    return false;
  }
  id->volume = info.dwVolumeSerialNumber;
  id->index_high = info.nFileIndexHigh;
  id->index_low = info.nFileIndexLow;
  return true;
}

bool is_directory(HANDLE file) {
  FILE_BASIC_INFO info;
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof(info))) return false;
  return (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

Opened status_of_open_error(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:  // also a path that runs through a plain file
    case ERROR_INVALID_NAME:    // characters no file name can hold
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_UNICODE_TRANSLATION:  // bytes that are no Shift_JIS text
      return Opened::kMissing;
    case ERROR_ACCESS_DENIED:  // also a directory
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return Opened::kDenied;
    default:
      return Opened::kFailed;
  }
}

// Fills the rest of result for an open handle: its identity, and kDenied
// for anything but a disk file. A device name opens as a device whatever
// folder or extension it has (NUL, nul.csv and in\aux.csv alike; CON, COMn,
// LPTn, CONIN$), and a pipe as a pipe: GetFileType tells them, not the name.
OpenResult finish_open(HANDLE file, Opened status) {
  OpenResult result;
  if (GetFileType(file) != FILE_TYPE_DISK || is_directory(file)) {
    CloseHandle(file);
    result.status = Opened::kDenied;
    return result;
  }
  DWORD code = 0;
  if (!id_of(file, &result.id, &code)) {
    set_error(&result.error, code);
    CloseHandle(file);
    return result;
  }
  result.status = status;
  result.handle = as_handle(file);
  return result;
}

OpenResult failed_open(DWORD code, Opened status) {
  OpenResult result;
  result.status = status;
  set_error(&result.error, code);
  return result;
}

HANDLE open_existing_for_reading(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ, kShareForReading, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes through the C runtime, which knows how each stream is set up; on
// failure, code is the system's error.
bool write_all(int fd, const char* bytes, std::size_t count, DWORD* code) {
  while (count > 0) {
    unsigned chunk = count > INT_MAX ? INT_MAX : static_cast<unsigned>(count);
    _doserrno = 0;
    errno = 0;
    int written = _write(fd, bytes, chunk);
    if (written <= 0) {
      // The runtime says a write of no bytes at all with ENOSPC alone.
      if (_doserrno != 0) {
        *code = static_cast<DWORD>(_doserrno);
      } else {
        *code = errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
      }
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

void start_console() {
  // What the tool writes is already laid out byte for byte, CR LF included.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Text mode: CR LF typed at the console arrives as one line end, and
  // Ctrl+Z ends console input.
  _setmode(_fileno(stdin), _O_TEXT);
}

bool console_closes_with_run() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return false;
  // What the window shows is console output: redirected, it shows nothing.
  if (!console_output_is_interactive()) return false;
  // A command prompt shares its console with the programs it starts.
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

bool console_output_is_interactive() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

long read_console(char* bytes, std::size_t capacity) {
  unsigned chunk = capacity > INT_MAX ? INT_MAX : static_cast<unsigned>(capacity);
  int got = _read(_fileno(stdin), bytes, chunk);
  return got < 0 ? -1 : got;
}

// Past the C runtime, which remembers an end of input for good.
long read_console_after_end(char* bytes, std::size_t capacity) {
  DWORD chunk = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), bytes, chunk, &got, nullptr)) return -1;
  return static_cast<long>(got);
}

bool drop_typed_ahead() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode)) return false;
  FlushConsoleInputBuffer(input);
  return true;
}

bool write_console(const char* bytes, std::size_t count, ErrorText* error) {
  DWORD code = 0;
  if (write_all(_fileno(stdout), bytes, count, &code)) return true;
  set_error(error, code);
  return false;
}

void write_diagnostic(const char* bytes, std::size_t count) {
  DWORD code = 0;
  write_all(_fileno(stderr), bytes, count, &code);
}

// Files are opened as handles of their own, never as the C runtime's
// descriptors of the standard streams, so they cannot take a closed
// stream's place; and there is no file-size signal.
bool open_closed_standard_streams(ErrorText*) { return true; }

// A console or a pipe has no file identity and no name a data set could
// give it.
OutputFiles output_files() {
  OutputFiles files;
  const DWORD streams[] = {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD stream : streams) {
    HANDLE handle = GetStdHandle(stream);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) continue;
    if (GetFileType(handle) != FILE_TYPE_DISK) continue;
    DWORD code = 0;
    if (id_of(handle, &files.ids[files.count], &code)) ++files.count;
  }
  return files;
}

// Console input from a pipe or a console has no file identity and no name
// that opens it as a disk file (CONIN$ opens as a device), and a disk file
// behind it is opened anew and read like any other.
bool is_console_input(const FileId&) { return false; }

void fail_writes_beyond_size_limit() {}

OpenResult open_for_reading(const char* path) {
  wchar_t wide[kWideNameCapacity];
  if (!widen(path, wide)) return failed_open(GetLastError(), Opened::kMissing);
  HANDLE file = open_existing_for_reading(wide);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    return failed_open(code, status_of_open_error(code));
  }
  return finish_open(file, Opened::kOpened);
}

OpenResult open_for_writing(const char* path) {
  wchar_t wide[kWideNameCapacity];
  if (!widen(path, wide)) return failed_open(GetLastError(), Opened::kFailed);
  // OPEN_ALWAYS: an existing file keeps its bytes until the result is
  // written over them from the start; a missing one is created.
  HANDLE file = CreateFileW(wide, GENERIC_WRITE, kShareForWriting, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) return finish_open(file, Opened::kOpened);

  DWORD code = GetLastError();
  if (code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT) {
    // A read-only file, one whose permissions allow only reading, or one on
    // write-protected media.
    HANDLE reading = open_existing_for_reading(wide);
    if (reading != INVALID_HANDLE_VALUE) return finish_open(reading, Opened::kReadOnly);
  }
  Opened status = status_of_open_error(code);
  // A missing directory on the way is the system's own failure here: the
  // result file itself is created when it is missing.
  if (status == Opened::kMissing) status = Opened::kFailed;
  return failed_open(code, status);
}

bool identify(const char* path, FileId* id) {
  wchar_t wide[kWideNameCapacity];
  if (!widen(path, wide)) return false;
  // No access asked: only the identity is wanted, and a directory opens too.
  HANDLE file =
      CreateFileW(wide, 0, kShareAny, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD code = 0;
  bool known = id_of(file, id, &code);
  CloseHandle(file);
  return known;
}

long read_file(Handle handle, char* bytes, std::size_t capacity, ErrorText* error) {
  DWORD chunk = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
  DWORD got = 0;
  if (ReadFile(as_native(handle), bytes, chunk, &got, nullptr)) return static_cast<long>(got);
  DWORD code = GetLastError();
  // A pipe whose writer has gone, or a file read at its end.
  if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
  set_error(error, code);
  return -1;
}

bool write_file(Handle handle, const char* bytes, std::size_t count, std::size_t* written,
                ErrorText* error) {
  *written = 0;
  while (count > 0) {
    DWORD chunk = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
    DWORD piece = 0;
    if (!WriteFile(as_native(handle), bytes, chunk, &piece, nullptr)) {
      set_error(error, GetLastError());
      return false;
    }
    if (piece == 0) {
      set_error(error, ERROR_WRITE_FAULT);
      return false;
    }
    bytes += piece;
    count -= piece;
    *written += piece;
  }
  return true;
}

bool cut_file(Handle handle, std::uint64_t size, ErrorText* error) {
  HANDLE file = as_native(handle);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
    set_error(error, GetLastError());
    return false;
  }
  return true;
}

bool close_file(Handle handle, ErrorText* error) {
  if (CloseHandle(as_native(handle))) return true;
  set_error(error, GetLastError());
  return false;
}

}  // namespace zarvek::platform
