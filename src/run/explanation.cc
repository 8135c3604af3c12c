#include "run/explanation.h"

#include "run/texts.h"

namespace zarvek {

std::string_view explanation(Trouble trouble) {
  switch (trouble) {
    case Trouble::kNoSuchFile:
      return texts::kExplainNoSuchFile;
    case Trouble::kCannotOpen:
      return texts::kExplainCannotOpen;
    case Trouble::kReplacesDataSet:
      return texts::kExplainReplacesDataSet;
    case Trouble::kReadOnly:
      return texts::kExplainReadOnly;
    case Trouble::kDiskFull:
      return texts::kExplainDiskFull;
    case Trouble::kOther:
      break;
  }
  return texts::kExplainOther;
}

}  // namespace zarvek
