#pragma once
// The five lifetimes, longest first, and the handle that ties a holder to one of them.
// The end of a lifetime is published as an event whose id is the lifetime's id and
// whose attribute is LifeTime::EventAtt.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Kiv.h"

namespace kiv {

class LifeTime {
 public:
  static constexpr std::int64_t EventAtt = Kiv::H("LifeTime");
  static constexpr std::int64_t Application = Kiv::H("LifeTimeApplication");
  static constexpr std::int64_t Scene = Kiv::H("LifeTimeScene");
  static constexpr std::int64_t Page = Kiv::H("LifeTimePage");
  static constexpr std::int64_t InGame = Kiv::H("LifeTimeInGame");
  static constexpr std::int64_t OutGame = Kiv::H("LifeTimeOutGame");

  static constexpr std::array<std::int64_t, 5> LifeTimeTable = {Application, Scene, Page, InGame, OutGame};

  /// The rank of a lifetime (0 Application, the longest, to 4 OutGame); -1 for other ids.
  [[nodiscard]] static constexpr int GetLifeTimePriority(std::int64_t id) noexcept {
    for (std::size_t i = 0; i < LifeTimeTable.size(); ++i) {
      if (LifeTimeTable[i] == id) return static_cast<int>(i);
    }
    return -1;
  }
};

class ILifeTimeHandle {
 public:
  virtual ~ILifeTimeHandle() = default;
  [[nodiscard]] virtual std::int64_t LifeTimeId() const noexcept = 0;
  /// True when the event is the end of this holder's lifetime.
  [[nodiscard]] virtual bool IsMatchLifeTime(const CommonParameter& ep) const noexcept = 0;
  /// True when `other` is a LifeTimeHandle (or derived) of the same lifetime.
  [[nodiscard]] virtual bool IsMatchLifeTime(const ILifeTimeHandle* other) const noexcept = 0;
};

class LifeTimeHandle : public ILifeTimeHandle {
 public:
  explicit LifeTimeHandle(std::int64_t lifeTimeId) noexcept : lifeTimeId_(lifeTimeId) {}

  [[nodiscard]] std::int64_t LifeTimeId() const noexcept override { return lifeTimeId_; }
  [[nodiscard]] bool IsMatchLifeTime(const CommonParameter& ep) const noexcept override {
    return ep.Id == lifeTimeId_;
  }
  [[nodiscard]] bool IsMatchLifeTime(const ILifeTimeHandle* other) const noexcept override {
    const auto* handle = dynamic_cast<const LifeTimeHandle*>(other);
    return handle && handle->lifeTimeId_ == lifeTimeId_;
  }

 private:
  std::int64_t lifeTimeId_;
};

}  // namespace kiv
