/*
 * Converts between the UTF-8 text of the tests and CP932 or UTF-16LE bytes through iconv, keeping
 * one Converter per direction in a function-local static, so each descriptor opens on first use
 * and closes at exit. Text a test wrote that will not convert aborts the program with a message
 * naming it. is_cp932 and readable share the CP932-to-UTF-8 converter but report failure instead
 * of aborting.
 */
#include "support/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "support/lead_byte.h"

namespace zarvek::tests {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "iconv_open(%s, %s) failed\n", to, from);
      std::abort();
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the whole of `in`; returns false when some bytes cannot be.
  bool convert(std::string_view in, std::string& out) {
    // Resets the shift state, so a conversion that stopped partway earlier does not affect this
    // one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char buffer[256];
    while (src_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      size_t done = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, dst - buffer);
      // E2BIG only means the 256-byte buffer filled; its bytes are already appended and the loop
      // goes on. Any other error stops with false, leaving in out what converted before it.
      if (done == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// Shared by utf8, is_cp932 and readable, which use its one descriptor.
Converter& from_cp932() {
  static Converter to_utf8("UTF-8", "CP932");
  return to_utf8;
}

// Converts text that a test wrote itself: text without a conversion is a
// mistake in the test, so the test program stops with what it says.
std::string converted(Converter& converter, std::string_view in, const std::string& what) {
  std::string out;
  if (!converter.convert(in, out)) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
  }
  return out;
}

}  // namespace

std::string sjis(std::string_view utf8) {
  static Converter to_sjis("CP932", "UTF-8");
  return converted(to_sjis, utf8, "no CP932 form for the test text \"" + std::string(utf8) + "\"");
}

std::string utf16le(std::string_view utf8) {
  static Converter to_utf16le("UTF-16LE", "UTF-8");
  return converted(to_utf16le, utf8, "the test text \"" + std::string(utf8) + "\" is not UTF-8");
}

std::string utf8(std::string_view cp932) {
  return converted(from_cp932(), cp932,
                   "the test bytes \"" + readable(cp932) + "\" have no UTF-8 form");
}

bool is_cp932(std::string_view bytes) {
  std::string out;
  return from_cp932().convert(bytes, out);
}

std::string readable(std::string_view cp932) {
  std::string out;
  size_t i = 0;
  while (i < cp932.size()) {
    unsigned char c = static_cast<unsigned char>(cp932[i]);
    if (c == '\r') {
      out += "\\r";
      ++i;
      continue;
    }
    if (c == '\n') {
      out += "\\n\n";
      ++i;
      continue;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A lead byte takes its trail byte with it; anything else is one byte.
    size_t width = is_lead_byte(c) && i + 1 < cp932.size() ? 2 : 1;
    std::string piece;
    // Control bytes below 0x80 skip conversion and go to hex. A pair that fails shows only its
    // lead byte as \xNN; width drops to 1, so the trail byte is rendered on its own next.
    if (c >= 0x80 && from_cp932().convert(cp932.substr(i, width), piece) && !piece.empty()) {
      out += piece;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      width = 1;
    }
    i += width;
  }
  return out;
}

}  // namespace zarvek::tests
