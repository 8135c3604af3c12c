/*
 * Cuts a name field after its first dot and appends the result suffix.
 */
#include "run/result_name.h"

namespace zarvek {

int dot_position(const NameField& name) {
  for (int i = 0; i < kNameBytes; ++i) {
    if (name[i] == '.') return i + 1;
  }
  return 0;
}

ResultName::ResultName(const NameField& name, int p) {
  // With p 6 for dataB.csv, six bytes are kept, the dot included.
  for (int i = 0; i < p; ++i) bytes_[length_++] = name[i];
  for (char byte : kResultSuffix) bytes_[length_++] = byte;
}

}  // namespace zarvek
