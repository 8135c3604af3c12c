// The Linux program's start and the few C library functions that zarvek
// calls, made directly as x86-64 Linux system calls.
//
// The C library's own start-up asks the processor about its caches some
// eighty times, and in a virtual machine every such question traps to the
// host: on the machines the tool is tested on that is about 0.7 ms, more
// than the whole join of two full data sets. This file stands in for the C
// library in the Linux program only; the tests, the sanitizer builds and
// the Windows program use the real one.
//
// What the C library's start would set up and the tool does not need is
// left out: no thread-local storage (nothing in the tool uses it), no
// locale, no stdio, no exit handlers (the tool's static objects have none:
// the link fails if one appears).
#include <cstdarg>
#include <cstddef>

#include "run/linux_bytes.h"
#include "run/linux_error_texts.h"

namespace {

constexpr long kRead = 0;
constexpr long kWrite = 1;
constexpr long kOpen = 2;
constexpr long kClose = 3;
constexpr long kStat = 4;
constexpr long kFstat = 5;
constexpr long kLseek = 8;
constexpr long kMadvise = 28;
constexpr long kFtruncate = 77;
constexpr long kExitGroup = 231;

constexpr int kOpenCreate = 0100;  // O_CREAT

long system_call(long number, long first = 0, long second = 0, long third = 0) {
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(first), "S"(second), "d"(third)
               : "rcx", "r11", "memory");
  return result;
}

int error_number = 0;

// A system call's result as the C library gives it: failures, -4095 to -1,
// become -1 with the error number kept for errno.
long c_result(long result) {
  if (result < 0 && result >= -4095) {
    error_number = static_cast<int>(-result);
    return -1;
  }
  return result;
}

}  // namespace

extern "C" {

// The program's entry: the static constructors, then main, then the end
// of the process with main's status.
__attribute__((used)) void zarvek_run_constructors();
asm(R"(
  .text
  .global _start
  .type _start, @function
_start:
  xor %ebp, %ebp
  and $-16, %rsp
  call zarvek_run_constructors
  call main
  mov %eax, %edi
  mov $231, %eax
  syscall
  hlt
)");
static_assert(kExitGroup == 231, "the entry above ends the process with exit_group");

extern void (*__preinit_array_start[])();
extern void (*__preinit_array_end[])();
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();

void zarvek_run_constructors() {
  for (void (**f)() = __preinit_array_start; f != __preinit_array_end; ++f) (*f)();
  for (void (**f)() = __init_array_start; f != __init_array_end; ++f) (*f)();
}

int* __errno_location() { return &error_number; }

char* strerror(int code) { return const_cast<char*>(zarvek::linux_error_text(code)); }

long read(int fd, void* bytes, unsigned long count) {
  return c_result(system_call(kRead, fd, reinterpret_cast<long>(bytes), static_cast<long>(count)));
}

long write(int fd, const void* bytes, unsigned long count) {
  return c_result(system_call(kWrite, fd, reinterpret_cast<long>(bytes), static_cast<long>(count)));
}

int open(const char* path, int flags, ...) {
  long mode = 0;
  if ((flags & kOpenCreate) != 0) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, unsigned int);
    va_end(rest);
  }
  return static_cast<int>(c_result(system_call(kOpen, reinterpret_cast<long>(path), flags, mode)));
}

int close(int fd) { return static_cast<int>(c_result(system_call(kClose, fd))); }

// The C library's struct stat on x86-64 is the kernel's.
struct stat;

int stat(const char* path, struct stat* status) {
  return static_cast<int>(
      c_result(system_call(kStat, reinterpret_cast<long>(path), reinterpret_cast<long>(status))));
}

int fstat(int fd, struct stat* status) {
  return static_cast<int>(c_result(system_call(kFstat, fd, reinterpret_cast<long>(status))));
}

long lseek(int fd, long offset, int whence) {
  return c_result(system_call(kLseek, fd, offset, whence));
}

int ftruncate(int fd, long length) {
  return static_cast<int>(c_result(system_call(kFtruncate, fd, length)));
}

int madvise(void* start, unsigned long length, int advice) {
  return static_cast<int>(c_result(
      system_call(kMadvise, reinterpret_cast<long>(start), static_cast<long>(length), advice)));
}

void* memcpy(void* to, const void* from, std::size_t count) {
  return zarvek::linux_bytes::copy(to, from, count);
}

void* memmove(void* to, const void* from, std::size_t count) {
  return zarvek::linux_bytes::move(to, from, count);
}

void* memset(void* to, int value, std::size_t count) {
  return zarvek::linux_bytes::fill(to, value, count);
}

int memcmp(const void* a, const void* b, std::size_t count) {
  return zarvek::linux_bytes::compare(a, b, count);
}

int bcmp(const void* a, const void* b, std::size_t count) {
  return zarvek::linux_bytes::compare(a, b, count);
}

void* memchr(const void* bytes, int value, std::size_t count) {
  return zarvek::linux_bytes::find(bytes, value, count);
}

std::size_t strlen(const char* text) { return zarvek::linux_bytes::length(text); }

char* strncpy(char* to, const char* from, std::size_t count) {
  return zarvek::linux_bytes::copy_text(to, from, count);
}

}  // extern "C"
