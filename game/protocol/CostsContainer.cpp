/*
 * Answers price queries over one list of costs and renders such a list as text. Each
 * CostsContainer query rescans the stored list, nulls included, so it tests an element before
 * reading it. The costs returned are the list's own shared objects, not copies.
 */
#include "game/protocol/CostsContainer.h"

#include <exception>

#include "framework/data/masterdata/TypeConverter.h"

namespace nerolu {

CostsContainer::CostsContainer(const std::optional<std::vector<std::shared_ptr<Cost>>>& costs)
    : costs_(costs ? *costs : std::vector<std::shared_ptr<Cost>>{}) {}

CostsContainer::CostsContainer(std::shared_ptr<Cost> cost) : costs_{std::move(cost)} {}

std::vector<std::shared_ptr<Cost>> CostsContainer::GetCurrencyCosts() const {
  std::vector<std::shared_ptr<Cost>> out;
  for (const auto& cost : costs_) {
    if (!cost) continue;
    const ECostType type = cost->typeValue();
    if (type == ECostType::GT || type == ECostType::NT || type == ECostType::UT) out.push_back(cost);
  }
  return out;
}

std::shared_ptr<Cost> CostsContainer::GetTimeCost() const {
  for (const auto& cost : costs_)
    if (cost && cost->typeValue() == ECostType::TIME) return cost;
  return nullptr;
}

std::shared_ptr<Cost> CostsContainer::GetSquidCost() const {
  for (const auto& cost : costs_)
    if (cost && cost->typeValue() == ECostType::XT1) return cost;
  return nullptr;
}

plat::Decimal CostsContainer::GetZavoTotalCost() const {
  plat::Decimal total = plat::Decimal::Zero;
  for (const auto& cost : costs_) {
    if (!cost || cost->typeValue() != ECostType::UT || !cost->amount) continue;
    try {
      // The try sits inside the loop, so a bad amount loses only itself: UT amounts "5", "x" and
      // "2" total 7.
      total += kiv::TypeConverter::string_to_decimal(*cost->amount);
    } catch (const std::exception&) {
      // an amount that is not a number adds nothing
    }
  }
  return total;
}

std::string DataApiUtil::CostArrayToMessage(const std::optional<std::vector<std::shared_ptr<Cost>>>& costs) {
  std::string out;
  if (!costs) return out;
  bool first = true;
  for (const auto& cost : *costs) {
    if (!first) out += ",";
    first = false;
    // The separator is already written, so a null cost leaves an empty place: GT 5, null, UT 2
    // gives "GT:5,,UT:2".
    if (!cost) continue;
    if (cost->type) out += *cost->type;
    out += ":";
    if (cost->amount) out += *cost->amount;
  }
  return out;
}

}  // namespace nerolu
