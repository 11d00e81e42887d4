/*
 * Turns protocol values into the texts and numbers the detail pages show: condition lists, reason
 * lists, listing fees and floats. The functions keep no state between calls; ApplyListingFees
 * writes to the dialog it is given, the others return their result.
 */
#include "game/pages/tackle/detail/DetailPageTexts.h"

#include <charconv>
#include <system_error>

#include "game/protocol/MarketRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

std::string DetailPageTexts::AvailabilityMessage(
    const std::optional<std::vector<std::shared_ptr<MethodAvailabilityCondition>>>& conditions) {
  std::string message;
  if (!conditions) return message;
  bool first = true;
  // A null condition counts as failed and still takes a line, coloured as an error with an empty
  // reason.
  for (const auto& condition : *conditions) {
    if (!first) message += '\n';
    first = false;
    const std::string reason = condition && condition->reason ? *condition->reason : std::string();
    if (condition && condition->pass) {
      message.append(kConditionBullet).append(reason);
    } else {
      message.append(kErrorColorOpen).append(kConditionBullet).append(reason).append(kErrorColorClose);
    }
  }
  return message;
}

// Colours only what follows the last line break: "a\nb" keeps "a\n" plain and wraps "b". A message
// without a break is wrapped whole.
std::string DetailPageTexts::DecorateLastLineAsError(std::string_view message) {
  const std::size_t last = message.rfind('\n');
  const std::size_t start = last == std::string_view::npos ? 0 : last + 1;
  std::string out(message.substr(0, start));
  out.append(kErrorColorOpen).append(message.substr(start)).append(kErrorColorClose);
  return out;
}

std::string DetailPageTexts::JoinReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  std::string out;
  if (!reasons) return out;
  for (std::size_t i = 0; i < reasons->size(); ++i) {
    // The break depends on position, not content, so a missing reason keeps its blank line: "a",
    // none, "b" gives "a\n\nb".
    if (i > 0) out += '\n';
    if ((*reasons)[i]) out += *(*reasons)[i];
  }
  return out;
}

void DetailPageTexts::ApplyListingFees(const std::optional<std::vector<std::shared_ptr<MarketFee>>>& fees,
                                       UIConfirmTackleSellDialogViewModel& dialog) {
  std::optional<std::string> transaction, royalties, security, conservation;
  if (fees) {
    for (const auto& fee : *fees) {
      if (!fee) continue;
      const std::string kind = fee->kind.value_or(std::string());
      const std::string rate = fee->rate.value_or(std::string("0"));
      // Transaction is the default slot, so a fee of an unlisted or missing kind lands there.
      std::optional<std::string>* slot = &transaction;
      if (kind == "ARTIST_ROYALTIES") slot = &royalties;
      else if (kind == "SYSTEM_SECURITY") slot = &security;
      else if (kind == "OCEAN_CONSERVATION") slot = &conservation;
      // The first fee for a slot wins; later ones are ignored, not added up.
      if (!*slot) *slot = rate;
    }
  }
  dialog.ArtistRoyalties = royalties.value_or("0");
  dialog.TransactionFee = transaction.value_or("0");
  dialog.SystemSecurityValue = security.value_or("0");
  dialog.OceanConservationValue = conservation.value_or("0");
}

float DetailPageTexts::FloatOf(const std::optional<std::string>& text) {
  if (!text) return 0.0f;
  const char* begin = text->data();
  const char* end = begin + text->size();
  // from_chars accepts no leading plus, so it is stepped over by hand.
  if (begin != end && *begin == '+') ++begin;
  float value = 0.0f;
  const auto result = std::from_chars(begin, end, value);
  // The whole text must be used up: "1.5x" throws, as does an empty text, while a missing one gave
  // 0 above.
  if (begin == end || result.ec != std::errc() || result.ptr != end)
    throw plat::FormatException("not a number: \"" + *text + "\"");
  return value;
}

std::string DetailPageTexts::FloatText(float value) {
  char buffer[64];
  // Without a precision this writes the shortest text that reads back as the same float, so 0.1f
  // gives "0.1"; 64 characters are ample.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace nerolu
