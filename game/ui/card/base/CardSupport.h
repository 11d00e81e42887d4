#pragma once
// Small helpers the cards share: copying scene-part links into a clone, showing and
// hiding a linked part's object, and reading the decoded records' texts (decimals and
// universal dates) the way the cards' view models take them.

#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/change/PageChanger.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/protocol/RecordSupport.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/time/DateTime.h"

namespace nerolu::card {

template <class T>
[[nodiscard]] kiv::ComponentLink<T> CopyLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

template <class T>
[[nodiscard]] std::vector<kiv::ComponentLink<T>> CopyLinkList(const std::vector<kiv::ComponentLink<T>>& links,
                                                            const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copy;
  copy.reserve(links.size());
  for (const auto& link : links) copy.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copy;
}

/// The draws of a card's parts that did not end at once. A bind's parts nearly always end
/// at once (cached pictures): then nothing is kept and nothing allocated.
class PendingParts {
 public:
  void Add(plat::Task<> draw) {
    if (!draw.IsCompletedSuccessfully()) [[unlikely]]
      Keep(std::move(draw));
  }
  /// The one part still running (or failed), all of them awaited together (the first
  /// failure passes on), or an invalid task when every part ended at once.
  [[nodiscard]] plat::Task<> Take();

 private:
  void Keep(plat::Task<> draw);
  std::vector<plat::Task<>> draws_;
};

/// Shows or hides the object of the linked part; nothing for an empty or dead link.
template <class T>
void ShowLinked(const kiv::ComponentLink<T>& link, const plat::Component& owner, bool shown) {
  if (T* const target = link.Peek(owner); target && target->IsAlive()) target->gameObject().SetActive(shown);
}

/// A record's text, or an empty one when it has none (a reference: nothing is copied).
[[nodiscard]] inline const std::string& TextOrEmpty(const std::optional<std::string>& text) noexcept {
  static const std::string none;
  return text ? *text : none;
}

/// A decimal text of a record as a float; an absent or unreadable text reads 0.
[[nodiscard]] inline float DecimalText(const std::optional<std::string>& text) {
  if (!text) return 0.0f;
  float value = 0.0f;
  const char* begin = text->data();
  const char* end = begin + text->size();
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() ? value : 0.0f;
}

/// A date text of a record in universal time; an absent, empty or unreadable text gives
/// the zero date.
[[nodiscard]] inline plat::DateTime UniversalDate(const std::optional<std::string>& text) {
  if (!text || text->empty()) return plat::DateTime();
  try {
    return DateCompanion(text);
  } catch (const std::exception&) {
    return plat::DateTime();
  }
}

/// The lifetime of the page being shown: textures tied to it go when the page ends.
[[nodiscard]] inline std::shared_ptr<kiv::ILifeTimeHandle> PageLifeTime() { return kiv::PageChanger::PageLifeTimeHandle(); }

}  // namespace nerolu::card
