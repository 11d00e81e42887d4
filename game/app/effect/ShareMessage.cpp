/*
 * Builds the share texts through one function, FormatShareText; the other formatters just choose
 * the body, the hashtag list and whether the account is added. Lists and settings are passed as
 * pointers, and null means that part is left out.
 */
#include "game/app/effect/ShareMessage.h"

#include "framework/presentation/localize/KivLocalize.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {
namespace {

// The getter and the setter share this one string. OfficialAccount returns a reference to it, so a
// later SetOfficialAccount changes what a kept reference reads.
std::string& AccountSlot() {
  static std::string handle;
  return handle;
}

// A point value as the point labels show it: at most four decimals, "0.000" for zero.
std::string PointText(const plat::Decimal& value) {
  // Zero is handled apart because it shows three fixed decimals, while the "#" places drop
  // trailing zeros: 1.50 becomes "1.5".
  if (value.IsZero()) return "0.000";
  return plat::FormatDecimal(value, "0.####");
}

}  // namespace

const std::string& ShareMessage::OfficialAccount() { return AccountSlot(); }
void ShareMessage::SetOfficialAccount(std::string handle) { AccountSlot() = std::move(handle); }

std::string ShareMessage::PlayNowCallToAction() { return kiv::KivLocalize::CommonStr("FreeToPlayShareMessage"); }

std::string ShareMessage::BuildZavoPointBody(const plat::Decimal& zavoPointValue) {
  return PointText(zavoPointValue) + std::string(UnitSuffix);
}

std::string ShareMessage::JoinHashtags(const std::vector<std::string>* shareHashtags) {
  std::string out;
  if (shareHashtags == nullptr) return out;
  for (std::size_t i = 0; i < shareHashtags->size(); ++i) {
    // The break goes between entries only; FormatShareText adds the one after the last tag.
    if (i > 0) out += '\n';
    out += (*shareHashtags)[i];
  }
  return out;
}

std::string ShareMessage::FormatShareText(const std::string* bodyText, const std::vector<std::string>* shareHashtags,
                                          bool includeOfficialAccount) {
  const std::string tags = JoinHashtags(shareHashtags);
  const bool hasBody = bodyText != nullptr && !bodyText->empty();
  const bool hasTags = !tags.empty();
  std::string out;
  if (hasBody) out += *bodyText;
  // With body B, tags T and account A the results are "B\nT\nA\n" for all three, "B\nT\n" without
  // the account, "B\nA" without tags and "T\nA\n" without a body. The line break after the account
  // thus depends on the tags.
  if (hasTags) {
    if (hasBody) out += '\n';
    out += tags;
    out += '\n';
  }
  if (includeOfficialAccount) {
    if (hasBody && !hasTags) out += '\n';
    out += OfficialAccount();
    if (hasTags) out += '\n';
  }
  return out;
}

std::string ShareMessage::FormatTextForNativeShare(const plat::Decimal& zavoPointValue,
                                                   const ShareSettings* shareSettings) {
  const std::string body = BuildZavoPointBody(zavoPointValue);
  return FormatShareText(&body, shareSettings ? &shareSettings->inGameResultShareHashtags : nullptr, false);
}

std::string ShareMessage::FormatTextForXShare(const plat::Decimal& zavoPointValue, const ShareSettings* shareSettings) {
  const std::string body = BuildZavoPointBody(zavoPointValue);
  return FormatShareText(&body, shareSettings ? &shareSettings->inGameResultShareHashtags : nullptr, true);
}

std::string ShareMessage::FormatBuyAndOpenTextForXShare(const ShareSettings* shareSettings) {
  // Has neither body nor account, so null settings give an empty text.
  return FormatShareText(nullptr, shareSettings ? &shareSettings->buyAndOpenShareHashtags : nullptr, false);
}

std::string ShareMessage::FormatHashtagsForXShare(const std::vector<std::string>* shareHashtags,
                                                  bool includeOfficialAccount) {
  return FormatShareText(nullptr, shareHashtags, includeOfficialAccount);
}

}  // namespace nerolu
