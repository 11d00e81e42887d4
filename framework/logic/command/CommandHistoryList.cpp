/*
 * Files commands by frame and turns them into JSON text and back. Both FromCommandList and
 * Deserialize go through Add, so a command lands under the frame count it reports at that moment.
 * Serialize flattens the map with ToCommandList, and reading the text back in that order keeps the
 * order of the frames.
 */
#include "framework/logic/command/CommandHistoryList.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace kiv {

void CommandHistoryList::Add(std::shared_ptr<ICommand> command) {
  if (!command) return;
  auto it = commandMap_.find(command->FrameCount());
  if (it == commandMap_.end()) {
    std::vector<std::shared_ptr<ICommand>> list;
    list.reserve(8);
    it = commandMap_.emplace(command->FrameCount(), std::move(list)).first;
  }
  // The map's iterators give only const access through second; value() is the way to change the
  // list.
  it.value().push_back(std::move(command));
}

void CommandHistoryList::Foreach(const CommandAction& action, float deltaTime, std::int32_t frameCount,
                                 const plat::CancellationToken& token) const {
  const auto it = commandMap_.find(frameCount);
  if (it == commandMap_.end()) return;
  const std::vector<std::shared_ptr<ICommand>> commands = it->second;  // the action may record more
  for (const auto& command : commands) action(command, deltaTime, frameCount, token);
}

std::vector<std::shared_ptr<ICommand>> CommandHistoryList::ToCommandList() const {
  std::vector<std::shared_ptr<ICommand>> all;
  for (const auto& [frame, list] : commandMap_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void CommandHistoryList::FromCommandList(const std::vector<std::shared_ptr<ICommand>>& list) {
  for (const auto& command : list) Add(command);
}

std::string CommandHistoryList::Serialize() const {
  std::string text = "[";
  bool first = true;
  for (const auto& command : ToCommandList()) {
    if (!first) text += ",";
    first = false;
    // Add refuses null, so the pointer needs no test here.
    text += command->Serialize();
  }
  text += "]";
  return text;
}

void CommandHistoryList::Deserialize(const std::optional<std::string>& text) {
  if (!text) return;
  // The old commands go before the text is checked, so a throw below leaves the history empty.
  commandMap_.clear();
  // With exceptions turned off, malformed text parses to a discarded value, which is not an array
  // and so takes the same throw as valid JSON of another type.
  const nlohmann::json array = nlohmann::json::parse(*text, nullptr, false);
  if (!array.is_array()) throw std::invalid_argument("a command history is a JSON array");
  if (!array.empty() && !commandFactory_) throw std::logic_error("no command factory is set");
  for (const nlohmann::json& element : array) {
    if (auto command = commandFactory_->Create(element)) Add(std::move(command));
  }
}

}  // namespace kiv
