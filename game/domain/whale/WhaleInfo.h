#pragma once
// The whale domain: the whales out now, the history of caught whales, the kinds of whale in
// that history and the recent catches (splashes) the home page announces, as the server
// reports them. Each load replaces only its own list (the combined home query both of its
// lists, from one reply); nothing patches them. The whale service decides when to load.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/domain/common/Entities.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/RankingRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace nerolu {

NEROLU_ENTITY(WhaleCurrentEntity, CurrentWhale, WhaleCurrent);
NEROLU_ENTITY(WhaleHistoryEntity, WhaleHistoryRecord, WhaleHistory);
NEROLU_ENTITY(WhaleHistoryWhalesEntity, ItemMaster, WhaleHistoryWhale);
NEROLU_ENTITY(WhaleSplashesEntity, WhaleHistoryRecord, WhaleSplash);
NEROLU_ENTITY_LIST(WhaleCurrentEntityList, WhaleCurrentEntity, WhaleCurrents);
NEROLU_ENTITY_LIST(WhaleHistoryEntityList, WhaleHistoryEntity, WhaleHistories);
NEROLU_ENTITY_LIST(WhaleHistoryWhalesEntityList, WhaleHistoryWhalesEntity, WhaleHistoryWhales);
NEROLU_ENTITY_LIST(WhaleSplashesEntityList, WhaleSplashesEntity, WhaleSplashes);

class WhaleInfoRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetCurrentWhalesApiResult>> LoadWhaleInfoAsync(plat::CancellationToken token) const;
  /// `itemMasterId` is sent only when given.
  [[nodiscard]] plat::Task<std::shared_ptr<GetWhaleHistoryApiResult>> LoadWhaleHistoryAsync(
      std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetWhaleHistoryWhalesApiResult>> LoadWhaleHistoryWhalesAsync(
      plat::CancellationToken token) const;
  /// `checkSince` is sent only when given.
  [[nodiscard]] plat::Task<std::shared_ptr<GetWhaleSplashesApiResult>> LoadWhaleSplashesAsync(
      std::optional<plat::DateTime> checkSince, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetHomeWhalesInfoApiResult>> LoadHomeWhalesInfoAsync(
      std::optional<plat::DateTime> checkSince, plat::CancellationToken token) const;
};

class WhaleInfoDomain {
 public:
  [[nodiscard]] const WhaleCurrentEntityList& WhaleInfoEntityList() const noexcept { return whaleInfoEntityList_; }
  [[nodiscard]] const ::nerolu::WhaleHistoryEntityList& WhaleHistoryEntityList() const noexcept {
    return whaleHistoryEntityList_;
  }
  [[nodiscard]] const ::nerolu::WhaleHistoryWhalesEntityList& WhaleHistoryWhalesEntityList() const noexcept {
    return whaleHistoryWhalesEntityList_;
  }
  [[nodiscard]] const ::nerolu::WhaleSplashesEntityList& WhaleSplashesEntityList() const noexcept {
    return whaleSplashesEntityList_;
  }

  plat::Task<> LoadWhaleInfoAsync(plat::CancellationToken token);
  plat::Task<> LoadWhaleHistoryAsync(std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token);
  plat::Task<> LoadWhaleHistoryWhalesAsync(plat::CancellationToken token);
  plat::Task<> LoadWhaleSplashesAsync(std::optional<plat::DateTime> checkSince, plat::CancellationToken token);
  /// The current whales and the splashes from one reply.
  plat::Task<> LoadHomeWhalesInfoAsync(std::optional<plat::DateTime> checkSince, plat::CancellationToken token);

  void SetWhaleInfo(const GetCurrentWhalesApiResult& result);
  void SetWhaleHistory(const GetWhaleHistoryApiResult& result);
  void SetWhaleHistoryWhales(const GetWhaleHistoryWhalesApiResult& result);
  void SetWhaleSplashes(const GetWhaleSplashesApiResult& result);
  void SetHomeWhalesInfo(const GetHomeWhalesInfoApiResult& result);

 private:
  WhaleCurrentEntityList whaleInfoEntityList_;
  ::nerolu::WhaleHistoryEntityList whaleHistoryEntityList_;
  ::nerolu::WhaleHistoryWhalesEntityList whaleHistoryWhalesEntityList_;
  ::nerolu::WhaleSplashesEntityList whaleSplashesEntityList_;
  WhaleInfoRepository whaleInfoRepository_;
};

}  // namespace nerolu
