#include "platform/ui/text/Text.h"

#include <vector>

#include "platform/async/PlayerLoop.h"
#include "platform/engine/Engine.h"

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

/// The labels waiting for layout at the next PostLateUpdate, each at the slot it keeps (a
/// label released while waiting empties its slot). One frame action of the running loop lays
/// them all out; it stays queued while the loop lives, so marking a label allocates nothing
/// once the list has grown (a frame of changing labels makes no heap allocation). Only the
/// main thread queues, lays out or releases waiting labels.
struct TextLayoutQueue {
  std::vector<Text*> pending;
  bool registered = false;

  /// Lays out the labels that waited when the frame reached the action; labels marked while
  /// they are laid out wait for the next frame. What a preprocessor throws is logged and the
  /// next label is laid out (the label stays marked, and waits until it is marked again).
  void LayOut() {
    const std::size_t count = pending.size();
    std::size_t taken = 0;
    // Also when the layout is left by an exception: the labels taken leave the list and the
    // rest keep their order and get their new slots.
    struct Compact {
      TextLayoutQueue& queue;
      const std::size_t& taken;
      ~Compact() {
        auto& list = queue.pending;
        std::size_t kept = 0;
        for (std::size_t i = taken; i < list.size(); ++i) {
          if (!list[i]) continue;
          list[kept] = list[i];
          list[kept]->layoutSlot_ = kept;
          ++kept;
        }
        list.resize(kept);
      }
    } compact{*this, taken};
    while (taken < count) {
      Text* text = pending[taken];
      pending[taken++] = nullptr;
      if (!text) continue;
      text->layoutQueued_ = false;
      if (text->IsAlive() && text->dirty_ && text->isActiveAndEnabled())
        Engine::RunGuarded([text] { text->ForceMeshUpdate(); });
    }
  }

  /// The loop is gone (or dropped the action): the waiting labels may wait again.
  void Clear() noexcept {
    for (Text* text : pending)
      if (text) text->layoutQueued_ = false;
    pending.clear();
    registered = false;
  }
};

namespace {

constinit TextLayoutQueue g_layoutQueue;

/// Held by the frame action: the loop deletes the action with itself, and this empties the
/// queue and marks it unregistered, so that the next engine's loop gets an action of its own.
struct LayoutRegistration {
  LayoutRegistration() = default;
  LayoutRegistration(const LayoutRegistration&) = delete;
  LayoutRegistration& operator=(const LayoutRegistration&) = delete;
  ~LayoutRegistration() { g_layoutQueue.Clear(); }
};

}  // namespace

Text::~Text() {
  if (!layoutQueued_) return;
  auto& pending = g_layoutQueue.pending;
  if (layoutSlot_ < pending.size() && pending[layoutSlot_] == this) pending[layoutSlot_] = nullptr;
}

void Text::QueueLayout() {
  if (layoutQueued_ || !IsAlive() || !isActiveAndEnabled()) return;
  PlayerLoop* loop = PlayerLoop::Current();
  if (!loop || !HasSharedSelf() || !loop->IsMainThread()) return;
  TextLayoutQueue& queue = g_layoutQueue;
  if (!queue.registered) {
    queue.registered = true;
    loop->AddAction(PlayerLoopTiming::PostLateUpdate, [registration = std::make_shared<LayoutRegistration>()] {
      g_layoutQueue.LayOut();
      return true;
    });
  }
  layoutQueued_ = true;
  layoutSlot_ = queue.pending.size();
  queue.pending.push_back(this);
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
