#pragma once
// ShareMessage: the texts of the share buttons (the game result to the share sheet and
// to X, the buy-and-open cut scene to X), built from a body, the hashtag lines of
// ShareSettings and the official account's handle.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The settings asset of the share texts: one hashtag line per entry.
struct ShareSettings {
  std::vector<std::string> inGameResultShareHashtags;
  std::vector<std::string> buyAndOpenShareHashtags;
};

class ShareMessage {
 public:
  /// Follows the zavo-point value (with its leading blank).
  static constexpr std::string_view UnitSuffix = " $FYNQ";

  /// The official account's handle, a setting of the build (empty until set).
  [[nodiscard]] static const std::string& OfficialAccount();
  static void SetOfficialAccount(std::string handle);

  /// The common text "FreeToPlayShareMessage".
  [[nodiscard]] static std::string PlayNowCallToAction();
  /// The value with at most four decimals ("0.000" for zero), then UnitSuffix.
  [[nodiscard]] static std::string BuildZavoPointBody(const plat::Decimal& zavoPointValue);
  /// The entries joined with "\n"; empty for none.
  [[nodiscard]] static std::string JoinHashtags(const std::vector<std::string>* shareHashtags);
  /// Body, hashtag lines and account, as the share table gives them (null: absent).
  [[nodiscard]] static std::string FormatShareText(const std::string* bodyText,
                                                   const std::vector<std::string>* shareHashtags,
                                                   bool includeOfficialAccount);
  [[nodiscard]] static std::string FormatTextForNativeShare(const plat::Decimal& zavoPointValue,
                                                            const ShareSettings* shareSettings);
  [[nodiscard]] static std::string FormatTextForXShare(const plat::Decimal& zavoPointValue,
                                                       const ShareSettings* shareSettings);
  [[nodiscard]] static std::string FormatBuyAndOpenTextForXShare(const ShareSettings* shareSettings);
  [[nodiscard]] static std::string FormatHashtagsForXShare(const std::vector<std::string>* shareHashtags,
                                                           bool includeOfficialAccount);
};

}  // namespace nerolu
