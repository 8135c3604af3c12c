/*
 * Chooses the explanation line for a failure and writes the held window's closing lines.
 */
#include "run/explanation.h"

#include "run/texts.h"

namespace zarvek {

// substr stops at the name's end, so a name under three bytes simply compares unequal.
bool begins_with_utf8_mark(std::string_view name) { return name.substr(0, 3) == "\xEF\xBB\xBF"; }

void write_enter_closes(Lines& say, std::string_view explained) {
  say.end();
  if (!explained.empty()) say.text(explained).end();
  say.blanks(kLabelIndent).text(texts::kEnterCloses).end();
}

std::string_view explanation(Trouble trouble, std::string_view tried) {
  // Checked before the trouble, so a marked name gets the mark's explanation whatever the trouble
  // is.
  if (begins_with_utf8_mark(tried)) return texts::kExplainMarkedName;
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
