#include "support/sjis.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>

namespace zarvek::testing {

std::string sjis(std::string_view utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    std::abort();
  }
  std::string in(utf8);
  std::string out(in.size() * 2 + 16, '\0');
  char* in_bytes = in.data();
  std::size_t in_left = in.size();
  char* out_bytes = out.data();
  std::size_t out_left = out.size();
  if (iconv(converter, &in_bytes, &in_left, &out_bytes, &out_left) ==
      static_cast<std::size_t>(-1)) {
    std::fprintf(stderr, "no Shift_JIS form for: %s\n", in.c_str());
    std::abort();
  }
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace zarvek::testing
