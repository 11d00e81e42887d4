#pragma once
// CostsContainer: queries over one list of costs for the price displays; DataApiUtil: the
// text of a cost list for messages and logs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/CommonRecords.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class CostsContainer {
 public:
  /// A copy of `costs` in order; none gives an empty list.
  explicit CostsContainer(const std::optional<std::vector<std::shared_ptr<Cost>>>& costs);
  /// A list of the one cost (a null cost stays in the list as an element).
  explicit CostsContainer(std::shared_ptr<Cost> cost);

  [[nodiscard]] const std::vector<std::shared_ptr<Cost>>& Costs() const noexcept { return costs_; }
  /// The costs paid in GT, NT or UT, in list order.
  [[nodiscard]] std::vector<std::shared_ptr<Cost>> GetCurrencyCosts() const;
  /// The first TIME cost, or null.
  [[nodiscard]] std::shared_ptr<Cost> GetTimeCost() const;
  /// The first squid (XT1) cost, or null.
  [[nodiscard]] std::shared_ptr<Cost> GetSquidCost() const;
  /// The sum of the UT amounts; an amount that is not a decimal number adds 0.
  [[nodiscard]] plat::Decimal GetZavoTotalCost() const;

 private:
  std::vector<std::shared_ptr<Cost>> costs_;
};

class DataApiUtil {
 public:
  /// "type:amount" for each cost in order, joined with ","; a null type or amount adds
  /// nothing (the colon stays); none or an empty list gives the empty text.
  [[nodiscard]] static std::string CostArrayToMessage(const std::optional<std::vector<std::shared_ptr<Cost>>>& costs);
};

}  // namespace nerolu
