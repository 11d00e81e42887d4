/*
 * Splits the label system's setup text into a label and an index when a slot is initialised.
 */
#include "framework/logic/actionsystem/DebugLabelDisplayActionStateSystem.h"

#include "platform/numeric/NumberParse.h"

namespace kiv {

void DebugLabelDisplayActionStateSystem::InitializeData(Slot& slot) {
  slot.Index = 0;
  const std::string& text = slot.StringParam;
  const std::size_t first = text.find(',');
  if (first == std::string::npos) return;
  const std::size_t second = text.find(',', first + 1);
  const std::string label = text.substr(0, first);
  // The second comma, if present, ends the number: "label,3,x" gives "3".
  const std::string number =
      text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  slot.Index = plat::TryParse<std::int32_t>(number).value_or(0);
  // Assigned last, because `text` refers to this same string.
  slot.StringParam = label;
}

}  // namespace kiv
