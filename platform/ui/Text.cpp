#include "platform/ui/Text.h"

#include <vector>

#include "platform/async/PlayerLoop.h"

namespace plat {

Text::Text(const Text& other)
    : Cloneable(other),
      text_(other.text_),
      supportRichText_(other.supportRichText_),
      fontSize_(other.fontSize_),
      fontSharedMaterial_(other.fontSharedMaterial_) {}

void Text::set_text(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  SetAllDirty();
}

void Text::set_text(std::string&& text) {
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

namespace {

/// The labels waiting for layout at the next PostLateUpdate. One frame action of the
/// running loop lays them all out; it stays queued while the loop lives, so marking a
/// label allocates nothing once the lists have grown (a frame of changing labels makes
/// no heap allocation).
struct LayoutQueue {
  std::vector<std::weak_ptr<Object>> pending;
  std::vector<std::weak_ptr<Object>> running;
  bool registered = false;
};

LayoutQueue& Queue() {
  static LayoutQueue queue;
  return queue;
}

/// Held by the frame action: the loop deletes the action with itself, and this marks
/// the queue unregistered, so that the next engine's loop gets an action of its own.
struct LayoutRegistration {
  LayoutRegistration() = default;
  LayoutRegistration(const LayoutRegistration&) = delete;
  LayoutRegistration& operator=(const LayoutRegistration&) = delete;
  ~LayoutRegistration() {
    LayoutQueue& queue = Queue();
    queue.registered = false;
    queue.pending.clear();
  }
};

}  // namespace

void Text::QueueLayout() {
  if (layoutQueued_ || !IsAlive() || !isActiveAndEnabled()) return;
  PlayerLoop* loop = PlayerLoop::Current();
  // The queue holds the label weakly; a copy of the weak pointer costs less than a lock.
  std::weak_ptr<Object> self = WeakSelf();
  if (!loop || self.expired() || !loop->IsMainThread()) return;
  LayoutQueue& queue = Queue();
  if (!queue.registered) {
    queue.registered = true;
    loop->AddAction(PlayerLoopTiming::PostLateUpdate, [registration = std::make_shared<LayoutRegistration>()] {
      LayoutQueue& queued = Queue();
      queued.running.swap(queued.pending);
      for (const auto& weak : queued.running) {
        auto object = weak.lock();
        if (!object) continue;
        auto& text = static_cast<Text&>(*object);
        text.layoutQueued_ = false;
        if (text.IsAlive() && text.dirty_ && text.isActiveAndEnabled()) text.ForceMeshUpdate();
      }
      queued.running.clear();
      return true;
    });
  }
  layoutQueued_ = true;
  queue.pending.push_back(std::move(self));
}

void Text::ForceMeshUpdate() {
  if (const auto preprocessor = preprocessor_.lock()) {
    rendered_ = preprocessor->PreprocessText(text_);
  } else {
    rendered_ = text_;  // a copy into the storage it has: no heap use once grown
  }
  dirty_ = false;
}

void Text::OnEnable() {
  Graphic::OnEnable();
  SetAllDirty();
}

}  // namespace plat
