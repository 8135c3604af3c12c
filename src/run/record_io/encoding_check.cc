/*
 * Decodes a file's bytes as UTF-8 across as many look_at() calls as the reads need, keeping the
 * decoder's state between calls so that a character split over two blocks is still checked. The
 * first three bytes are kept aside for the byte-order mark. verdict() weighs the mark first, and
 * uses the decoding result only when there is no mark.
 */
#include "run/record_io/encoding_check.h"

namespace zarvek {
namespace {

bool is_japanese(std::uint32_t code_point) {
  return (code_point >= 0x3000 && code_point <= 0x30FF) ||
         (code_point >= 0x4E00 && code_point <= 0x9FFF) ||
         (code_point >= 0xFF00 && code_point <= 0xFFEF);
}

// Passes over the bytes below 0x80 from at.
const unsigned char* past_ascii(const unsigned char* at, const unsigned char* end) {
  while (at < end && *at < 0x80) ++at;
  return at;
}

}  // namespace

void EncodingCheck::look_at(const char* bytes, std::size_t count) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes);
  const unsigned char* const end = at + count;
  // Only the first three bytes of the whole file are copied, however many calls they arrive in.
  for (const unsigned char* head = at; head_length_ < head_.size() && head < end; ++head) {
    head_[head_length_++] = *head;
  }
  while (utf8_ && at < end) {
    if (continuations_due_ > 0) {
      const unsigned char byte = *at++;
      // After E0, for instance, the first continuation must be A0 to BF, so E0 80 80, an overlong
      // form, fails; later continuations go back to 80 to BF.
      utf8_ = byte >= lowest_ && byte <= highest_;
      lowest_ = 0x80;
      highest_ = 0xBF;
      code_point_ = code_point_ << 6 | (byte & 0x3F);
      if (--continuations_due_ == 0) {
        const bool japanese = is_japanese(code_point_);
        if (japanese && after_japanese_) japanese_pair_ = true;
        after_japanese_ = japanese;
      }
      continue;
    }
    const unsigned char* const ascii = at;
    at = past_ascii(at, end);
    // An ASCII byte between two Japanese characters keeps them from counting as a pair.
    if (at != ascii) after_japanese_ = false;
    if (at == end) break;
    const unsigned char lead = *at++;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuations_due_ = 1;
      code_point_ = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuations_due_ = 2;
      code_point_ = lead & 0x0F;
      if (lead == 0xE0) lowest_ = 0xA0;
      if (lead == 0xED) highest_ = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuations_due_ = 3;
      code_point_ = lead & 0x07;
      if (lead == 0xF0) lowest_ = 0x90;
      if (lead == 0xF4) highest_ = 0x8F;
    } else {
      // Lead bytes C0, C1 and F5 to FF, and a continuation byte with no lead before it, end the
      // check.
      utf8_ = false;
    }
  }
}

Encoding EncodingCheck::verdict() const {
  if (head_length_ >= 3 && head_[0] == 0xEF && head_[1] == 0xBB && head_[2] == 0xBF) {
    return Encoding::kUtf8Mark;
  }
  if (head_length_ >= 2 &&
      ((head_[0] == 0xFF && head_[1] == 0xFE) || (head_[0] == 0xFE && head_[1] == 0xFF))) {
    return Encoding::kUtf16Mark;
  }
  // A file that ends inside a character gets no UTF-8 finding.
  if (utf8_ && continuations_due_ == 0 && japanese_pair_) return Encoding::kUtf8;
  return Encoding::kNoFinding;
}

}  // namespace zarvek
