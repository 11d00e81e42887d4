/*
 * Sets up a peer with a running season, builds the view model from a container of real services,
 * and gives tests helpers to change the peer and read its request log. SetUp aligns clock, zone
 * and peer state before the view model is made. The helpers that edit the peer go straight to its
 * state, so the client learns of a change when it next reads from the server. Tests then run a
 * load with Run and compare the view model with the log or with the peer's state. The services,
 * footer, header and dialog are members, so a test can replace one and call MakeViewModel again.
 */
#pragma once
// The ranking page's view model as the page's scope builds it, against the local game
// server: the ranking, user-group and page-common services, the shared footer, header and
// community join dialog view models in a container. The peer's season and event run over
// the peer's now; catches are zavo of the players' holdings with their weights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/di/Container.h"
#include "platform/time/LocalTimeZone.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {

class RankingPeerFixture : public DomainPeerFixture {
 public:
  // The three groups have consecutive ids, so the other two follow from the first.
  static constexpr std::uint64_t kClub = kiv::test::gameserver::kFirstSeededId;  // "Deep Sea Club"
  static constexpr std::uint64_t kHarbour = kClub + 1;                         // "Harbour Anglers"
  static constexpr std::uint64_t kReef = kClub + 2;                            // "Reef Walkers"

  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The online flag is static and outlives the test, so its old value is kept for TearDown.
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    plat::LocalTimeZone::SetZoneId("Asia/Tokyo");
    // The client's clock is set to the peer's, so both sides agree on whether the season is
    // running.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs()));
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      // The season began one hour before the peer's now and ends 14 days after it, so catches
      // added by a test fall inside it.
      s.social.seasonSinceMs = peerClock->NowMs() - 3600000;
      s.social.seasonUntilMs = peerClock->NowMs() + 14 * 86400000LL;
      s.players.at(player.userId).name = "Me";
    });
    // Comes after the online flag is set, because Create picks the online or the offline view
    // model by it.
    MakeViewModel();
  }
  void TearDown() override {
    // The view model is let go before the container it was created from is disposed, and the base
    // fixture goes last.
    viewModel.reset();
    if (root) root->Dispose();
    plat::LocalTimeZone::SetZoneId("");
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }

  // Registers whatever the members hold at this moment. Services that were not replaced keep their
  // caches across a rebuild, and the footer, header and join dialog stay the same objects.
  void MakeViewModel() {
    viewModel.reset();
    if (root) root->Dispose();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<RankingInfoService>(rankings);
    builder.RegisterInstance<UserGroupInfoService>(groups);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UICommunityJoinDialogViewModel>(joinDialog);
    root = builder.Build();
    viewModel = UIRankingMainViewModel::Create(*root);
  }

  /// Another player, named, in `group` when given, with zavo catches of these weights.
  std::uint64_t AddAngler(const std::string& name, std::optional<std::uint64_t> group,
                          const std::vector<std::pair<std::string, std::string>>& catches) {
    const auto other = server.CreatePlayer(name + "@example.com");
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& p = s.players.at(other.userId);
      p.name = name;
      p.social.userGroupId = group;
      // The player's record holds the group's name beside its id, so both are set together; at()
      // throws for a group that does not exist.
      if (group) p.social.userGroupName = s.social.userGroups.at(*group).name;
    });
    for (const auto& [master, weight] : catches) AddCatch(other.userId, master, weight);
    return other.userId;
  }
  void AddCatch(std::uint64_t user, const std::string& master, const std::string& weight) {
    // The item has to exist first, since its weight and time are then written to the record found
    // by this id.
    const auto id = server.AddItem(user, master, "ZAVO");
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& item = s.players.at(user).items.at(id);
      item.weight = weight;
      item.ownedAtMs = peerClock->NowMs();
    });
    // Puts one second between catches, so no two made here have the same time.
    peerClock->Advance(1000);
  }
  // Changes the membership without a join request; nullopt takes the player out and empties the
  // name as well.
  void JoinInPeer(std::uint64_t user, std::optional<std::uint64_t> group) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& social = s.players.at(user).social;
      social.userGroupId = group;
      social.userGroupName = group ? s.social.userGroups.at(*group).name : std::string();
    });
  }
  void Switches(bool season, bool event) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.social.ranking.seasonRunning = season;
      s.social.ranking.eventRunning = event;
    });
  }
  void Run(plat::Task<> task) { (void)Await(task); }
  /// Marks the request log: Count and LastVariables then see only later requests.
  void MarkLog() { logMark = server.Log().size(); }
  // Counts requests, not occurrences: a request with several root fields counts once for each name
  // it is asked about.
  [[nodiscard]] std::size_t Count(const std::string& rootField) const {
    std::size_t n = 0;
    const auto log = server.Log();
    for (std::size_t i = logMark; i < log.size(); ++i)
      n += std::find(log[i].rootFields.begin(), log[i].rootFields.end(), rootField) != log[i].rootFields.end() ? 1 : 0;
    return n;
  }
  // Reads the peer's own record, so a test can prove that a join reached the server and not just
  // the view model.
  [[nodiscard]] std::optional<std::uint64_t> GroupOfMe() const {
    std::optional<std::uint64_t> group;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) { group = s.players.at(player.userId).social.userGroupId; });
    return group;
  }
  [[nodiscard]] std::int64_t SeasonSinceMs() const {
    std::int64_t ms = 0;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) { ms = s.social.seasonSinceMs; });
    return ms;
  }
  // Takes the task by value, so a task held in a variable has to be moved in.
  template <class T>
  T Run(plat::Task<T> task) {
    return Await(task);
  }

  // The result shares the detail objects with the rows and keeps their order, so an index here is
  // the index in the list.
  static std::vector<std::shared_ptr<UIRankingDetailInfoViewModel>> Infos(const UIRankingMainViewModel::RankingRows& rows) {
    std::vector<std::shared_ptr<UIRankingDetailInfoViewModel>> out;
    for (const auto& row : rows) out.push_back(row->DetailInfo);
    return out;
  }

  bool wasOnline = false;
  // Zero means that the whole log counts until MarkLog is called.
  std::size_t logMark = 0;
  // Members are constructed in this order, and later ones take earlier ones as arguments: settings
  // must stay above the services, and rankings and pageCommon above groups.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<RankingInfoService> rankings = std::make_shared<RankingInfoService>(settings);
  std::shared_ptr<UserGroupInfoService> groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UICommunityJoinDialogViewModel> joinDialog = std::make_shared<UICommunityJoinDialogViewModel>();
  std::shared_ptr<plat::di::Container> root;
  std::shared_ptr<UIRankingMainViewModel> viewModel;
};

}  // namespace nerolu::test
