#pragma once
// UIFadeBase: the UI base of every fade. It holds the free parameters of the next fade
// and gives the fade operations with do-nothing defaults: the fades complete at once,
// the force operations and ClearCallback do nothing, IsEnd and IsFadeIn are true and
// IsPlaying is false. The On... hooks run at the start of the matching operation of a
// derived fade, for the game's fades to prepare their look. A fade that plays logs its
// name ("fade Cloud out at frame 120"), as dialogs and cut scenes do.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/fade/IUIFade.h"
#include "framework/ui/base/UIBase.h"

namespace kiv {

class UIFadeBase : public plat::Cloneable<UIFadeBase, UIBase>, public IUIFade {
 public:
  UIFadeBase() = default;
  UIFadeBase(const UIFadeBase& other) = default;

  /// Free texts for the next fade (a tip to show, for example); read by game fades only.
  std::vector<std::string> FadeParameter;
  /// Sets FadeParameter.
  void SetFadeParameter(std::vector<std::string> parameter) { FadeParameter = std::move(parameter); }
  /// The name the provider registered the fade under ("Cloud"); the object's name until then.
  [[nodiscard]] std::string FadeName() const;
  void SetFadeName(std::string name) { fadeName_ = std::move(name); }

  /// Awaited once by the provider after the fade is created by name; completes at once.
  virtual plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken);

  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  /// Awaited by a derived FadeInAsync before it starts playing; completes at once.
  virtual plat::Task<> OnFadeInAsync(float startTime, float speed, std::function<void()> callback,
                                     plat::CancellationToken cancelToken);
  plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                            plat::CancellationToken cancelToken) override;
  /// Awaited by a derived FadeOutAsync before it starts playing; completes at once.
  virtual plat::Task<> OnFadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                      plat::CancellationToken cancelToken);
  void FadeInForce() override {}
  /// Run by a derived FadeInForce before it jumps; nothing here.
  virtual void OnFadeInForce() {}
  void FadeOutForce() override {}
  /// Run by a derived FadeOutForce before it jumps; nothing here.
  virtual void OnFadeOutForce() {}
  void ClearCallback() override {}
  [[nodiscard]] bool IsEnd() const override { return true; }
  [[nodiscard]] bool IsFadeIn() const override { return true; }
  [[nodiscard]] bool IsPlaying() const override { return false; }

 protected:
  /// Logs that the fade starts `what` ("in", "out", "in at once", "out at once").
  void LogFade(std::string_view what) const;

 private:
  std::string fadeName_;
};

}  // namespace kiv
