#pragma once
// ActionStatePlayer<TOwner, TParam>: an action-state player of an owner of type TOwner
// played with a parameter of type TParam (a plain object, std::any, by default).
// An engine-object owner (a scene component) is held weakly and reported gone once
// destroyed; any other owner is held by the player until it is disposed.
//
//   auto player = ActionStatePlayer<Cell, int>::Create(cell, world, globals);
//   co_await player->SetupAsync(data, token);
//   player->Play(3, [] { ... }, false);

#include <any>
#include <memory>
#include <type_traits>

#include "framework/logic/actionstate/ActionStatePlayerBase.h"
#include "framework/logic/actionstate/ActionWorld.h"

namespace kiv {

template <class TOwner, class TParam = std::any>
class ActionStatePlayer : public ActionStatePlayerBase {
 public:
  /// A player with its own variable container whose parent is `parentVariables` (may be
  /// null), registered with `world`.
  [[nodiscard]] static std::shared_ptr<ActionStatePlayer> Create(std::shared_ptr<TOwner> owner,
                                                                 const std::shared_ptr<ActionWorld>& world,
                                                                 std::shared_ptr<VariableContainer> parentVariables) {
    auto container = std::make_shared<VariableContainer>(std::move(parentVariables));
    return Register(std::shared_ptr<ActionStatePlayer>(
                        new ActionStatePlayer(std::move(owner), world, std::move(container))),
                    world);
  }
  /// A player without variable container (made when the data declares variables).
  [[nodiscard]] static std::shared_ptr<ActionStatePlayer> Create(std::shared_ptr<TOwner> owner,
                                                                 const std::shared_ptr<ActionWorld>& world) {
    return Register(std::shared_ptr<ActionStatePlayer>(new ActionStatePlayer(std::move(owner), world, nullptr)),
                    world);
  }

  /// The play parameter.
  TParam Parameter{};

  /// The owner (null once a component owner is gone or the player was disposed).
  [[nodiscard]] std::shared_ptr<TOwner> Owner() const {
    if (strongOwner_) return strongOwner_;
    return weakOwner_.lock();
  }

  /// Starts the script at its initial state; `onComplete` runs when the run ends.
  void Play(TParam parameter, CompleteCallback onComplete, bool isReplay)
    requires(!std::is_same_v<TParam, std::any>)
  {
    PlayTyped(std::move(parameter), std::move(onComplete), isReplay);
  }
  /// Play with the default parameter.
  void Play(CompleteCallback onComplete, bool isReplay) override {
    PlayTyped(TParam{}, std::move(onComplete), isReplay);
  }
  /// Play with a parameter as a plain object: std::bad_any_cast when it is not a TParam.
  void Play(const std::any& parameter, CompleteCallback onComplete, bool isReplay) override {
    if constexpr (std::is_same_v<TParam, std::any>) {
      PlayTyped(parameter, std::move(onComplete), isReplay);
    } else {
      PlayTyped(std::any_cast<TParam>(parameter), std::move(onComplete), isReplay);
    }
  }
  [[nodiscard]] std::any CurrentStateParameter() const override {
    if constexpr (std::is_same_v<TParam, std::any>) {
      return Parameter;
    } else {
      return std::any(Parameter);
    }
  }

 protected:
  void ReplayScript(CompleteCallback onComplete) override { PlayTyped(Parameter, std::move(onComplete), true); }
  void ReleaseOwner() override { strongOwner_.reset(); }

 private:
  void PlayTyped(TParam parameter, CompleteCallback onComplete, bool isReplay) {
    if (!BeginPlay(isReplay)) return;
    Parameter = std::move(parameter);
    EndPlay(std::move(onComplete));
  }

  ActionStatePlayer(std::shared_ptr<TOwner> owner, const std::shared_ptr<ActionWorld>& world,
                    std::shared_ptr<VariableContainer> container)
      : ActionStatePlayerBase(ActionStateOwnerReference(owner), world, std::move(container)) {
    if (OwnerWeakReference().IsEngineObject()) {
      weakOwner_ = owner;
    } else {
      strongOwner_ = std::move(owner);
    }
  }

  static std::shared_ptr<ActionStatePlayer> Register(std::shared_ptr<ActionStatePlayer> player,
                                                     const std::shared_ptr<ActionWorld>& world) {
    if (world) world->AddPlayer(player);
    return player;
  }

  std::shared_ptr<TOwner> strongOwner_;
  std::weak_ptr<TOwner> weakOwner_;
};

}  // namespace kiv
