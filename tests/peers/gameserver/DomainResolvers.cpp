// The root fields of the holdings' domains: opening deck cells, the zavo collection, the
// tackle operations (level upgrades, boosts, skill unlocks, points, repairs) and the tackle
// boxes (listing, minting from two parent tackles, opening into a tackle). Every change is
// made to the model, so that later reads answer what the mutations did.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

namespace {

constexpr int kMaxMintingCount = 2;
constexpr double kMaxDurabilityHearts = 3;

std::string IdText(std::uint64_t id) { return std::to_string(id); }

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

json CostsJson(const char* amount) {
  json cost = Typed("Cost");
  cost["amount"] = amount;
  cost["payable"] = true;
  cost["ticket"] = nullptr;
  cost["type"] = "UT";
  return json::array({cost});
}

std::string DecimalText(double value) { return Amount::Millionths(std::llround(value * 1e6)).Text(); }

json Reasons(const std::vector<std::string>& reasons) { return json(reasons); }

bool IsFish(const ItemState& item) { return item.kind == "ZAVO" || item.kind == "WHALE" || item.kind == "XT1"; }

TackleState& TackleArg(PlayerState& p, const json& args, const char* name) {
  const auto id = args[name].get<std::uint64_t>();
  auto it = p.tackles.find(id);
  if (it == p.tackles.end()) throw AppError("APP_NOT_FOUND", "The tackle " + IdText(id) + " is not the player's.");
  return it->second;
}

bool OnDeck(const PlayerState& p, std::uint64_t tackleId) {
  return std::any_of(p.deck.begin(), p.deck.end(), [&](const auto& cell) { return cell.second.tackleId == tackleId; });
}

json TackleBoxJson(const PlayerState& p, const TackleBoxState& box, std::optional<std::uint64_t> tackleId) {
  auto parent = [&](std::uint64_t id) {
    auto it = p.tackles.find(id);
    return it == p.tackles.end() ? json(nullptr) : TackleRecordJson(it->second);
  };
  auto mintingCount = [&](std::uint64_t id) {
    auto it = p.tackles.find(id);
    return it == p.tackles.end() ? json(nullptr) : json(it->second.mintingCount);
  };
  json j = Typed("TackleBox");
  j["createdAt"] = FormatIsoMs(box.createdAtMs);
  j["id"] = IdText(box.id);
  j["imageUrl"] = "https://assets.nerolu.invalid/tackle-boxes/" + IdText(box.id) + ".png";
  j["listPrice"] = nullptr;
  j["listedAt"] = nullptr;
  j["mine"] = true;
  j["nftTokenId"] = nullptr;
  j["openedAt"] = tackleId ? json(FormatIsoMs(box.createdAtMs)) : json(nullptr);
  j["parentTackleA"] = parent(box.parentA);
  j["parentTackleAMintingCount"] = mintingCount(box.parentA);
  j["parentTackleB"] = parent(box.parentB);
  j["parentTackleBMintingCount"] = mintingCount(box.parentB);
  j["rarity"] = box.rarity;
  j["status"] = "USABLE";
  if (tackleId) {
    json tackle = Typed("Tackle");
    tackle["id"] = IdText(*tackleId);
    j["tackle"] = tackle;
  } else {
    j["tackle"] = nullptr;
  }
  json rate = Typed("TackleRarityRate");
  rate["rarity"] = box.rarity;
  rate["rate"] = "1";
  j["tackleRarityRates"] = json::array({rate});
  return j;
}

std::vector<std::string> MintRefusals(const PlayerState& p, std::uint64_t a, std::uint64_t b) {
  std::vector<std::string> reasons;
  if (a == b) reasons.emplace_back("The parents must be two tackles.");
  for (const auto id : {a, b}) {
    auto it = p.tackles.find(id);
    if (it == p.tackles.end())
      reasons.push_back("The tackle " + IdText(id) + " is not the player's.");
    else if (!IsMintable(it->second))
      reasons.push_back("The tackle " + IdText(id) + " was minted from too often.");
  }
  return reasons;
}

std::vector<RootField> BuildDomainRootFields() {
  std::vector<RootField> f;
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };
  const std::vector<std::pair<std::string, std::string>> tackleIdArg = {{"tackleId", "BigId!"}};
  const std::vector<std::pair<std::string, std::string>> parentArgs = {{"parentTackleAId", "BigId!"},
                                                                       {"parentTackleBId", "BigId!"}};
  const std::vector<std::pair<std::string, std::string>> repairArgs = {{"consumingTackleId", "BigId!"},
                                                                       {"tackleId", "BigId!"}};

  // The deck's cell count
  mutation("prepareIncreasingMaximumDeckItemsCount", [](Context& c, const json&) {
    const PlayerState& p = SignedInPlayer(c);
    const bool increasable = p.maximumDeckItemsCount < p.maximumDeckItemsCountLimit;
    json j = Typed("PrepareIncreasingMaximumDeckItemsCountResult");
    j["costs"] = CostsJson("10");
    j["currentCount"] = p.maximumDeckItemsCount;
    j["increasable"] = increasable;
    j["newCount"] = increasable ? json(p.maximumDeckItemsCount + 1) : json(nullptr);
    j["reasons"] = increasable ? Reasons({}) : Reasons({"Every cell of the deck is open."});
    return j;
  });
  mutation("increaseMaximumDeckItemsCount", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    if (p.maximumDeckItemsCount >= p.maximumDeckItemsCountLimit)
      throw AppError("APP_NOT_INCREASABLE", "Every cell of the deck is open.");
    ++p.maximumDeckItemsCount;
    return DeckRecordJson(p);
  });

  // The zavo collection, newest first unless asked otherwise
  query(
      "zavoCollection",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        std::vector<const ItemState*> fish;
        for (const auto& [id, item] : p.items)
          if (IsFish(item)) fish.push_back(&item);
        const bool ascending = a.contains("query") && a["query"].is_object() &&
                               a["query"].contains("orderBy") &&
                               a["query"]["orderBy"] == "CREATED_AT_ASC";
        std::sort(fish.begin(), fish.end(), [&](const ItemState* x, const ItemState* y) {
          const auto kx = std::make_pair(x->ownedAtMs, x->id), ky = std::make_pair(y->ownedAtMs, y->id);
          return ascending ? kx < ky : kx > ky;
        });
        json out = json::array();
        for (const ItemState* item : fish) out.push_back(ItemRecordJson(*item));
        return out;
      },
      {{"query", "ZavoCollectionQueryInput"}});

  // Tackles
  mutation(
      "prepareUpgradingTackleLevel",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        json j = Typed("PrepareUpgradingTackleLevelResult");
        j["costs"] = CostsJson("5");
        j["currentLevel"] = t.level;
        j["newLevel"] = t.level + 1;
        j["reasons"] = Reasons({});
        j["upgradable"] = true;
        return j;
      },
      tackleIdArg);
  mutation(
      "upgradeTackleLevel",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        ++t.level;
        return TackleRecordJson(t);
      },
      tackleIdArg);
  mutation(
      "prepareBoostingTackleLevelUpgrade",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        json j = Typed("PrepareBoostingTackleLevelUpgradeResult");
        j["boostable"] = true;
        j["costs"] = CostsJson("2");
        j["currentLevel"] = t.level;
        j["newLevel"] = t.level + 1;
        j["reasons"] = Reasons({});
        return j;
      },
      tackleIdArg);
  mutation(
      "boostTackleLevelUpgrade",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        ++t.level;
        return TackleRecordJson(t);
      },
      tackleIdArg);
  mutation(
      "prepareUnlockingTackleSkill",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        json j = Typed("PrepareUnlockingTackleSkillResult");
        j["costs"] = CostsJson("3");
        j["currentSkillLevel"] = t.skillLevel;
        j["currentSkillValue"] = std::to_string(t.skillLevel);
        j["newSkillLevel"] = t.skillLevel + 1;
        j["reasons"] = Reasons({});
        j["unlockable"] = true;
        return j;
      },
      tackleIdArg);
  mutation(
      "unlockTackleSkill",
      [](Context& c, const json& a) {
        TackleState& t = TackleArg(SignedInPlayer(c), a, "tackleId");
        json j = Typed("UnlockTackleSkillResult");
        j["costs"] = CostsJson("3");
        j["oldSkillLevel"] = t.skillLevel;
        j["oldSkillValue"] = static_cast<double>(t.skillLevel);
        ++t.skillLevel;
        j["newSkillLevel"] = t.skillLevel;
        j["newSkillValue"] = static_cast<double>(t.skillLevel);
        j["reasons"] = Reasons({});
        j["retryToken"] = a.contains("retryToken") ? a["retryToken"] : json(nullptr);
        j["retryable"] = false;
        j["retryableCount"] = 0;
        j["skillValueIncrement"] = 1.0;
        return j;
      },
      {{"retryToken", "String"}, {"tackleId", "BigId!"}});
  mutation(
      "consumeRemainingPoint",
      [](Context& c, const json& a) { return TackleRecordJson(TackleArg(SignedInPlayer(c), a, "tackleId")); },
      {{"points", "ConsumeRemainingPointInput!"}, {"tackleId", "BigId!"}});
  mutation(
      "prepareRepairingTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleArg(p, a, "tackleId");
        (void)TackleArg(p, a, "consumingTackleId");
        json j = Typed("PrepareRepairingTackleResult");
        j["currentBroken"] = t.durabilityHearts <= 0;
        j["currentDurabilityHearts"] = DecimalText(t.durabilityHearts);
        j["newBroken"] = false;
        j["newDurabilityHearts"] = DecimalText(kMaxDurabilityHearts);
        j["reasons"] = Reasons({});
        j["repairable"] = a["tackleId"] != a["consumingTackleId"];
        return j;
      },
      repairArgs);
  mutation(
      "repairTackle",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        TackleState& t = TackleArg(p, a, "tackleId");
        const TackleState& consumed = TackleArg(p, a, "consumingTackleId");
        if (t.id == consumed.id) throw AppError("APP_NOT_REPAIRABLE", "A tackle cannot repair itself.");
        if (OnDeck(p, consumed.id)) throw AppError("APP_NOT_REPAIRABLE", "The consumed tackle is on the deck.");
        t.durabilityHearts = kMaxDurabilityHearts;
        p.tackles.erase(consumed.id);
        json j = Typed("RepairTackleResult");
        j["enhanced"] = false;
        j["tackle"] = TackleRecordJson(t);
        return j;
      },
      repairArgs);

  // Tackle boxes
  query(
      "tackleBoxes",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        const bool filtered = a.contains("query") && a["query"].is_object() && a["query"].contains("ids") &&
                              a["query"]["ids"].is_array();
        json out = json::array();
        for (const auto& [id, box] : p.tackleBoxes) {
          if (filtered &&
              std::none_of(a["query"]["ids"].begin(), a["query"]["ids"].end(),
                           [&](const json& want) { return want.get<std::uint64_t>() == id; }))
            continue;
          out.push_back(TackleBoxJson(p, box, std::nullopt));
        }
        return out;
      },
      {{"query", "TackleBoxesQueryInput"}});
  mutation(
      "prepareMintingTackleBox",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        const auto idA = a["parentTackleAId"].get<std::uint64_t>(), idB = a["parentTackleBId"].get<std::uint64_t>();
        const auto reasons = MintRefusals(p, idA, idB);
        auto parent = [&](std::uint64_t id) {
          json t = Typed("Tackle");
          t["id"] = IdText(id);
          return t;
        };
        json rate = Typed("TackleBoxRarityRate");
        rate["rarity"] = "COMMON";
        rate["rate"] = "1";
        json j = Typed("PrepareMintingTackleBoxResult");
        j["costs"] = CostsJson("20");
        j["mintable"] = reasons.empty();
        j["parentTackleA"] = parent(idA);
        j["parentTackleB"] = parent(idB);
        j["reasons"] = reasons;
        j["tackleBoxRarityRates"] = json::array({rate});
        return j;
      },
      parentArgs);
  mutation(
      "mintTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto idA = a["parentTackleAId"].get<std::uint64_t>(), idB = a["parentTackleBId"].get<std::uint64_t>();
        const auto reasons = MintRefusals(p, idA, idB);
        if (!reasons.empty()) throw AppError("APP_NOT_MINTABLE", reasons.front());
        ++p.tackles.at(idA).mintingCount;
        ++p.tackles.at(idB).mintingCount;
        json out = json::array();
        // Each mint makes two boxes, one after each parent's rarity.
        for (const auto parent : {idA, idB}) {
          TackleBoxState box;
          box.id = c.state.NewId();
          box.rarity = p.tackles.at(parent).rarity;
          box.parentA = idA;
          box.parentB = idB;
          box.createdAtMs = c.nowMs;
          p.tackleBoxes[box.id] = box;
          out.push_back(TackleBoxJson(p, box, std::nullopt));
        }
        return out;
      },
      parentArgs);
  mutation(
      "openTackleBox",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const auto id = a["tackleBoxId"].get<std::uint64_t>();
        auto it = p.tackleBoxes.find(id);
        if (it == p.tackleBoxes.end()) throw AppError("APP_NOT_FOUND", "The tackle box " + IdText(id) + " is not the player's.");
        const TackleBoxState box = it->second;
        p.tackleBoxes.erase(it);
        const auto tackleId = AddTackleTo(c.state, p, c.nowMs, box.rarity == "NUM" ? "COMMON" : box.rarity);
        json j = TackleRecordJson(p.tackles.at(tackleId));
        j["tackleBox"] = TackleBoxJson(p, box, tackleId);
        return j;
      },
      {{"tackleBoxId", "BigId!"}});
  return f;
}

}  // namespace

bool IsMintable(const TackleState& tackle) { return tackle.mintingCount < kMaxMintingCount; }

const RootField* FindDomainRootField(const std::string& name) {
  static const std::vector<RootField> fields = BuildDomainRootFields();
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace kiv::test::gameserver
