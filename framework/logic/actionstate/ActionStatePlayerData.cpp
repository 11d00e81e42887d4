/*
 * Builds the data shared by players and refreshes it in place on reload, so that holders of the
 * same object see the new states.
 */
#include "framework/logic/actionstate/ActionStatePlayerData.h"

#include <stdexcept>

#include "framework/logic/actionstate/IActionStateDataParser.h"

namespace kiv {

// A negative capacity counts as zero; cast directly, -1 would become a huge reservation.
ActionStatePlayerData::ActionStatePlayerData(std::int32_t capacity, std::weak_ptr<IActionStateDataParser> parser,
                                             std::any srcData, std::string uniqId, std::string filePath)
    : UniqId(std::move(uniqId)),
      FilePath(std::move(filePath)),
      StateMap(std::make_shared<ActionStateMap>(static_cast<std::size_t>(capacity > 0 ? capacity : 0))),
      parser_(std::move(parser)),
      srcData_(std::move(srcData)) {}

void ActionStatePlayerData::ClearSetup() const {
  if (!StateMap) return;
  for (const std::int64_t id : StateMap->Keys()) (*StateMap->Find(id))->ClearSetup();
}

plat::Task<> ActionStatePlayerData::ReloadDataAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<IActionStateDataParser> parser = parser_.lock();
  if (!parser) throw std::logic_error("the parser of " + UniqId + " is gone");
  std::shared_ptr<ActionStatePlayerData> fresh =
      co_await parser->ParseAsync(srcData_, UniqId, FilePath, true, std::move(cancelToken));
  // Reached only after a successful parse, so a failed one leaves the current data unchanged.
  DeepCopy(*fresh);
}

// The id, path, parser and source stay as they are, which lets the same data be reloaded again.
void ActionStatePlayerData::DeepCopy(const ActionStatePlayerData& src) {
  IsSetupEnd = src.IsSetupEnd;
  InitStateId = src.InitStateId;
  IsLoop = src.IsLoop;
  StateMap = src.StateMap;
  VariableList = src.VariableList;
}

}  // namespace kiv
