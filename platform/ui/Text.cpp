#include "platform/ui/Text.h"

#include "platform/async/PlayerLoop.h"

namespace plat {

Text::Text(const Text& other)
    : Cloneable(other), text_(other.text_), supportRichText_(other.supportRichText_), fontSize_(other.fontSize_) {}

void Text::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetAllDirty();
}

void Text::set_supportRichText(bool value) {
  if (value == supportRichText_) return;
  supportRichText_ = value;
  SetAllDirty();
}

void Text::set_textPreprocessor(const std::shared_ptr<ITextPreprocessor>& preprocessor) {
  preprocessor_ = preprocessor;
  SetAllDirty();
}

void Text::SetAllDirty() {
  dirty_ = true;
  QueueLayout();
}

void Text::QueueLayout() {
  if (layoutQueued_ || !IsAlive() || !isActiveAndEnabled()) return;
  PlayerLoop* loop = PlayerLoop::Current();
  auto self = SharedSelf();
  if (!loop || !self || !loop->IsMainThread()) return;
  layoutQueued_ = true;
  std::weak_ptr<Object> weak = self;
  loop->AddAction(PlayerLoopTiming::PostLateUpdate, [weak] {
    auto object = weak.lock();
    if (!object) return false;
    auto& text = static_cast<Text&>(*object);
    text.layoutQueued_ = false;
    if (text.IsAlive() && text.dirty_ && text.isActiveAndEnabled()) text.ForceMeshUpdate();
    return false;
  });
}

void Text::ForceMeshUpdate() {
  const auto preprocessor = preprocessor_.lock();
  rendered_ = preprocessor ? preprocessor->PreprocessText(text_) : text_;
  dirty_ = false;
}

void Text::OnEnable() {
  Graphic::OnEnable();
  SetAllDirty();
}

}  // namespace plat
