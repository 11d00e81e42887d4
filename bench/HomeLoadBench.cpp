// The home-info load's client side, in one run: the seven replies the page waits for
// together (page-common info, inventory stats, deck, lands, tackles, top chat line, home
// banners) as the transport hands them over, decoded alone (the check of each body and its
// errors, then the generated records), against the same decoding followed by the binding:
// each domain takes its record, then the home view model builds its 16 cell view models
// from the deck, the news line, the chat line and the banners, marks the whale cells and
// recomputes the stamina mode. Both alternate in the same loop; the bound form reports its
// time over the decoding's ("x_decode_alone", aim: under 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleRecords.h"

namespace {

using namespace nerolu;

// The deck built below takes lands 1 to 16 and tackles 7, 14 and so on up to 112 by unchecked
// index, so kLands must stay at 17 or more and kTackles at 113 or more.
constexpr int kTackles = 200;
constexpr int kLands = 40;

/// A reply body as the transport hands it over: {"data": <record>} in MessagePack.
template <class Record>
std::shared_ptr<const std::vector<std::uint8_t>> ReplyOf(const Record& record) {
  // Byte 0x81 opens a MessagePack map of one entry and 0xa4 a string of four bytes, here the key.
  // The record's own bytes follow as the value, so nothing has to be patched afterwards.
  const auto bytes = record.ToMessagePack();
  auto body = std::make_shared<std::vector<std::uint8_t>>();
  // The literal is split because a hex escape takes every hex digit after it: written in one
  // piece, \xa4 would swallow the d and the a of the key.
  const char head[] = "\x81\xa4"
                      "data";
  // Six bytes are one for the map, one for the string head and four for the key; the literal's
  // closing zero is the seventh and must stay out of the body.
  body->insert(body->end(), head, head + 6);
  body->insert(body->end(), bytes.begin(), bytes.end());
  return body;
}

// Callers keep their offsets apart so that no two records share an id: 1 for the player, 77 for
// the chat line, 1000 to 1039 for lands and 5000 to 5199 for tackles.
std::string Id(int n) { return std::to_string(9007199254740993ULL + static_cast<std::uint64_t>(n)); }

// The constructor fills plain records, encodes each reply once and lets the records go, so what
// remains is the encoded bodies. The order matters in one place: the deck points at land and
// tackle records made for the earlier replies, which is why its ids match theirs.
struct Replies {
  Replies() {
    GetPageCommonInfoApiResult page;
    page.me = std::make_shared<Myself>();
    page.me->id = Id(1);
    page.me->name = "angler";
    page.me->autoFishingLevel = 3;
    page.topNews = std::make_shared<NewsItem>();
    page.topNews->title = "Spring cup";
    page.topNews->url = "https://nerolu.invalid/news/2";
    page.topNews->publishedAt = "2026-12-01T12:00:00.000Z";
    page.marketInfo = std::make_shared<MarketInfo>();
    page.marketInfo->tokenType = "NT";
    pageCommon = ReplyOf(page);

    GetInventoryStatsApiResult stats;
    stats.inventoryStats = std::make_shared<InventoryStats>();
    stats.inventoryStats->tacklesCount = kTackles;
    stats.inventoryStats->itemsCount = 12;
    inventory = ReplyOf(stats);

    std::vector<std::shared_ptr<Land>> landList;
    for (int i = 0; i < kLands; ++i) {
      auto land = std::make_shared<Land>();
      land->id = Id(1000 + i);
      land->name = "Land " + std::to_string(i);
      land->capacity = 4;
      land->imageUrl = "https://assets.nerolu.invalid/lands/" + std::to_string(i) + ".png";
      land->imageUrl512 = *land->imageUrl;
      land->imageUrl1024 = *land->imageUrl;
      landList.push_back(std::move(land));
    }
    GetLandInfoApiResult landReply;
    // Copied, not moved, because the deck loop further down still picks its lands from landList.
    landReply.lands = landList;
    lands = ReplyOf(landReply);

    GetTackleInfoApiResult tackleReply;
    // The field needs a list in it before the loop can push through the arrow; the deck items and
    // the banners are set up the same way.
    tackleReply.tackles = std::vector<std::shared_ptr<Tackle>>{};
    for (int i = 0; i < kTackles; ++i) {
      auto t = std::make_shared<Tackle>();
      t->id = Id(5000 + i);
      t->level = 1 + i % 20;
      t->rarity = "COMMON";
      t->status = "USABLE";
      t->createdAt = "2025-01-01T00:00:00.000Z";
      tackleReply.tackles->push_back(std::move(t));
    }
    tackles = ReplyOf(tackleReply);

    GetDeckInfoApiResult deckReply;
    deckReply.deck = std::make_shared<Deck>();
    deckReply.deck->items = std::vector<std::shared_ptr<DeckItem>>{};
    // Positions count from 1. Position 1 gets land 1 and tackle 7, position 16 gets land 16 and
    // tackle 112, so no land or tackle is used twice.
    for (int p = 1; p <= 16; ++p) {
      auto item = std::make_shared<DeckItem>();
      item->position = p;
      item->land = landList[static_cast<std::size_t>(p)];
      item->tackle = (*tackleReply.tackles)[static_cast<std::size_t>(p) * 7];
      deckReply.deck->items->push_back(std::move(item));
    }
    deck = ReplyOf(deckReply);

    GetTopChatMessageApiResult chatReply;
    chatReply.topChatMessage = std::make_shared<ChatMessage>();
    chatReply.topChatMessage->id = Id(77);
    chatReply.topChatMessage->message = "A whale was sighted off the pier!";
    chatReply.topChatMessage->timestamp = "2026-12-28T05:59:00.000Z";
    chat = ReplyOf(chatReply);

    GetHomeBannersApiResult bannerReply;
    bannerReply.homeBanners = std::vector<std::shared_ptr<HomeBanner>>{};
    for (int i = 0; i < 4; ++i) {
      auto banner = std::make_shared<HomeBanner>();
      banner->imageUrl = "https://assets.nerolu.invalid/banners/" + std::to_string(i) + ".png";
      banner->url = "https://nerolu.invalid/campaign/" + std::to_string(i);
      banner->kind = i % 2 == 0 ? "URL" : "SHOP";
      bannerReply.homeBanners->push_back(std::move(banner));
    }
    banners = ReplyOf(bannerReply);
  }

  // Shared and const, so every pass decodes the same bytes without copying a body first.
  std::shared_ptr<const std::vector<std::uint8_t>> pageCommon, inventory, deck, lands, tackles, chat, banners;
};

// The static is built on the first call. Both benchmarks call this ahead of their loops, which
// keeps building and encoding the replies out of the measured time.
const Replies& Data() {
  static const Replies replies;
  return replies;
}

/// The seven replies decoded into their records.
struct Decoded {
  std::shared_ptr<GetPageCommonInfoApiResult> pageCommon;
  std::shared_ptr<GetInventoryStatsApiResult> inventory;
  std::shared_ptr<GetDeckInfoApiResult> deck;
  std::shared_ptr<GetLandInfoApiResult> lands;
  std::shared_ptr<GetTackleInfoApiResult> tackles;
  std::shared_ptr<GetTopChatMessageApiResult> chat;
  std::shared_ptr<GetHomeBannersApiResult> banners;
};

// Record cannot be deduced from the body, so callers name it. The decoded reply is kept in a local
// because the record is read out of its bytes in the next statement.
template <class Record>
std::shared_ptr<Record> DecodeReply(const std::shared_ptr<const std::vector<std::uint8_t>>& body) {
  const auto reply = kiv::GraphQLMessagePackResult::Decode(body);
  return Record::FromMessagePackDataField(*reply.ByteData(), kiv::MessagePackBounds{});
}

// The entries must follow the member order of Decoded. The compiler catches a record type in the
// wrong place, but all bodies have one type, so pairing a record with another reply's body would
// still compile.
Decoded DecodeAll(const Replies& r) {
  return Decoded{DecodeReply<GetPageCommonInfoApiResult>(r.pageCommon), DecodeReply<GetInventoryStatsApiResult>(r.inventory),
                 DecodeReply<GetDeckInfoApiResult>(r.deck),           DecodeReply<GetLandInfoApiResult>(r.lands),
                 DecodeReply<GetTackleInfoApiResult>(r.tackles),      DecodeReply<GetTopChatMessageApiResult>(r.chat),
                 DecodeReply<GetHomeBannersApiResult>(r.banners)};
}

/// The home view model with the shared view models its binding writes.
struct Page {
  // The member initializer below runs before this body, so viewModel already exists when its parts
  // are attached.
  Page() {
    viewModel->FishingDeckViewModel = std::make_shared<FishingDeckViewModel>();
    viewModel->NewsTextViewModel = std::make_shared<UINewsAreaViewModel>();
    viewModel->ChatTextViewModel = std::make_shared<UIChatAreaViewModel>();
    viewModel->StaminaInfoViewModel = std::make_shared<UIHomeStaminaInfoViewModel>();
  }
  std::shared_ptr<UIHomeMainViewModel> viewModel = std::make_shared<UIHomeMainViewModel>();
};

// The domains are made anew on each call while the page is the caller's and is written over, so
// repeated calls measure rebinding the same page.
void Bind(Page& page, const Decoded& d) {
  auto common = std::make_shared<PageCommonInfoDomain>();
  common->SetPageCommonInfo(*d.pageCommon);
  common->SetInventoryStats(*d.inventory);
  auto deck = std::make_shared<DeckInfoDomain>();
  deck->SetDeckInfo(*d.deck);
  auto lands = std::make_shared<LandInfoDomain>();
  lands->SetLandInfo(*d.lands);
  auto tackles = std::make_shared<TackleInfoDomain>();
  tackles->SetTackleInfo(*d.tackles);
  auto chat = std::make_shared<ChatMessageDomain>();
  chat->SetChatMessage(*d.chat);
  auto banners = std::make_shared<HomeBannerDomain>();
  banners->SetHomeBanners(*d.banners);

  auto& vm = *page.viewModel;
  vm.LandsCache = std::make_shared<LandEntityList>(lands->LandEntityList());
  vm.SetDeck(deck);
  vm.ShowNews(common->TopNewsEntity().TopNews);
  vm.ShowChatMessage(chat->ChatMessageEntity().ChatMessage, true);
  // The banner view takes bare records, so each entity is unwrapped first. Without a list, shown
  // stays empty and the view is still called.
  std::vector<std::shared_ptr<HomeBanner>> shown;
  if (const auto& list = banners->HomeBannerEntityList().List())
    for (const auto& entity : *list) shown.push_back(entity.Record());
  vm.ShowHomeBanner(shown);
  vm.UpdateWhaleAppearanceFlagsForDeckCells();
  vm.UpdateStaminaDisplayMode();
  // Nothing on the page reads the tackle domain here, so its list is handed to the benchmark
  // library to keep that work from being dropped.
  benchmark::DoNotOptimize(tackles->TackleEntityList().List());
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_HomeInfoDecodeAlone(benchmark::State& state) {
  const auto& replies = Data();
  for (auto _ : state) {
    auto decoded = DecodeAll(replies);
    benchmark::DoNotOptimize(decoded.tackles->tackles->data());
  }
}
BENCHMARK(BM_HomeInfoDecodeAlone)->Unit(benchmark::kMicrosecond);

void BM_HomeInfoDecodeAndBind(benchmark::State& state) {
  const auto& replies = Data();
  // One page serves the whole run: the first pass fills it, and later passes replace what the pass
  // before left there.
  Page page;
  double bound = 0;
  double alone = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The decoded temporary lives until the end of this statement, so letting go of it counts
    // towards the bound time.
    Bind(page, DecodeAll(replies));
    const auto middle = std::chrono::steady_clock::now();
    auto decoded = DecodeAll(replies);
    benchmark::DoNotOptimize(decoded.tackles->tackles->data());
    const auto end = std::chrono::steady_clock::now();
    bound += Seconds(middle - start);
    alone += Seconds(end - middle);
    // Only the decode-and-bind span is reported as the iteration's time. This works together with
    // UseManualTime on the registration; without the pair, the comparison decoding would be
    // counted too.
    state.SetIterationTime(Seconds(middle - start));
  }
  // The ratio is taken over the sums of all passes, and the bound time includes its own decoding.
  // With 30 ms bound against 20 ms alone it gives 1.5, meaning that binding adds half a decoding.
  // Zero stands in when no time was measured.
  state.counters["x_decode_alone"] = alone > 0 ? bound / alone : 0;
  state.counters["cells"] = static_cast<double>(page.viewModel->FishingDeckViewModel->DeckCellViewModelList.size());
}
BENCHMARK(BM_HomeInfoDecodeAndBind)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

// This defines main for the program. Another source linked with it may register benchmarks, which
// this main also runs, but must not define main again.
BENCHMARK_MAIN();
