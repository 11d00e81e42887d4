#pragma once
// CommandBase<T>: the base of concrete commands, generic over the concrete command
// class itself. A command's parameters are fields of T; T implements Execute and
// DeepCopy (DeepCopyBase copies the base fields) and, for the fields it serialises,
// WriteJson and ReadJson. The JSON object always holds "frameCount" and "commandType".
//
//   class OpenGameCommand : public CommandBase<OpenGameCommand> {
//    public:
//     OpenGameCommand() : CommandBase("OpenGameCommand") {}
//     void Execute(plat::CancellationToken token) override { Run(token).Forget(); }
//     ...
//   };

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/logic/command/ICommand.h"

namespace kiv {

template <class T>
class CommandBase : public ICommand {
 public:
  /// `commandType`: the concrete class's name.
  explicit CommandBase(std::string commandType) : commandType_(std::move(commandType)) {}

  [[nodiscard]] std::int32_t FrameCount() const override { return frameCount_; }
  [[nodiscard]] std::shared_ptr<ICommandCache> Cache() const override { return cache_.lock(); }
  void SetCache(std::weak_ptr<ICommandCache> cache) override { cache_ = std::move(cache); }
  void SetFrameCount(std::int32_t frameCount) override { frameCount_ = frameCount; }
  [[nodiscard]] bool CheckFrameCount(std::int32_t frameCount) const override { return frameCount_ == frameCount; }
  void Cancel() override { isCancel_ = true; }
  [[nodiscard]] bool IsCancel() const override { return isCancel_; }
  void SetBegin() override { isBegin_ = true; }
  [[nodiscard]] bool IsBegin() const override { return isBegin_; }
  void SetEnd() override {
    isEnd_ = true;
    if (auto cache = cache_.lock()) cache->Release(shared_from_this());
  }
  [[nodiscard]] bool IsEnd() const override { return isEnd_ || isCancel_; }
  [[nodiscard]] bool IsInjected() const override { return isInjected_; }
  void SetInjected() override { isInjected_ = true; }
  void Reset() override {
    isBegin_ = false;
    isEnd_ = false;
  }
  /// Clears every mark, so a command that was cancelled or ended runs again when reused.
  void ResetForReuse() override {
    isCancel_ = false;
    isBegin_ = false;
    isEnd_ = false;
    isInjected_ = false;
    frameCount_ = 0;
    ++reuseCount_;
  }
  [[nodiscard]] std::uint64_t ReuseCount() const override { return reuseCount_; }
  [[nodiscard]] const std::string& CommandType() const noexcept { return commandType_; }

  [[nodiscard]] std::string Serialize() const override {
    nlohmann::json j = nlohmann::json::object();
    j["frameCount"] = frameCount_;
    j["commandType"] = commandType_;
    WriteJson(j);
    return j.dump();
  }
  void Deserialize(const nlohmann::json& node) override {
    if (!node.is_object()) return;
    frameCount_ = node.value("frameCount", frameCount_);
    commandType_ = node.value("commandType", commandType_);
    ReadJson(node);
  }

 protected:
  /// A new T with the base's frame count and command type, for DeepCopy.
  [[nodiscard]] std::shared_ptr<T> DeepCopyBase() const {
    auto copy = std::make_shared<T>();
    copy->frameCount_ = frameCount_;
    copy->commandType_ = commandType_;
    return copy;
  }
  /// Adds T's serialisable fields; none in the base.
  virtual void WriteJson(nlohmann::json& /*j*/) const {}
  /// Reads T's serialisable fields (missing ones keep their values); none in the base.
  virtual void ReadJson(const nlohmann::json& /*j*/) {}

 private:
  std::weak_ptr<ICommandCache> cache_;
  bool isCancel_ = false;
  bool isBegin_ = false;
  bool isEnd_ = false;
  bool isInjected_ = false;
  std::int32_t frameCount_ = 0;
  std::uint64_t reuseCount_ = 0;
  std::string commandType_;
};

}  // namespace kiv
