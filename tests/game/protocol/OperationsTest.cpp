// Every operation of every family against the
// scripted game-server peer: the exact request body, the result read from the MessagePack
// reply (written by the npm MessagePack writer) equal to the one read from its JSON twin,
// and one update event per successful mutation; then how replies with unknown, missing,
// case-differing keys and a nil "data" are read.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "framework/core/EventDispatcher.h"
#include "framework/core/KivEvent.h"
#include "framework/data/DataApiExecutor.h"
#include "framework/data/DataModelContainer.h"
#include "framework/data/DataUiHook.h"
#include "framework/data/GraphQLHttp.h"
#include "framework/data/GraphQLRequestSender.h"
#include "framework/data/KivDataApi.h"
#include "framework/data/KivDataModel.h"
#include "framework/data/KivGraphQL.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/ItemOperations.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/RankingOperations.h"
#include "game/protocol/ShopOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"
#include "game/protocol/WalletOperations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace nerolu {
namespace {

using kiv::test::Mp;
using kiv::test::Reply;
constexpr std::uint64_t kMaxId = std::numeric_limits<std::uint64_t>::max();

class OperationsTest : public ::testing::Test {
 public:
  void SetUp() override {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    facade = std::make_unique<kiv::KivGraphQL>(sender);
    updateHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::Kiv::H("PostServerDataUpdate")) ++updates;
        },
        kiv::KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    facade->Dispose();
    kiv::DataUiHook::Reset();
  }

  template <class Api>
  void Run(const std::shared_ptr<Api>& api) {
    auto run = kiv::KivDataApi::ExecuteAsync(api);
    engine.RunUntilComplete(run);
  }

  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  kiv::test::GameServerPeer server;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
  kiv::Handle updateHandle;
  int updates = 0;
};

/// One operation: how its setters are called and the variables object that must be sent.
struct OperationCase {
  std::function<void(OperationsTest&, const std::string& name, bool isMutation)> run;
};

template <class Api>
OperationCase Case(std::function<void(Api&)> set, std::string variables) {
  return {[set, variables](OperationsTest& t, const std::string& name, bool isMutation) {
    using Result = typename decltype(std::declval<Api&>().GetResult())::element_type;
    auto api = std::make_shared<Api>();
    set(*api);
    t.server.Script({Reply{200, test::FixtureReply(name)}});
    const int before = t.updates;
    const std::size_t seen = t.server.Seen().size();
    t.Run(api);
    ASSERT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    ASSERT_EQ(t.server.Seen().size(), seen + 1);
    const auto body = nlohmann::json::parse(t.server.Seen().back().body);
    EXPECT_EQ(body, (nlohmann::json{{"query", std::string(Api::OperationText)}, {"variables", nlohmann::json::parse(variables)}}));
    EXPECT_EQ(body["query"].get<std::string>(), api->Query);
    EXPECT_EQ(api->IsMutation(), isMutation);
    EXPECT_EQ(t.updates - before, isMutation ? 1 : 0);
    const auto twin = Result::ReadJsonText(test::FixtureTwin(name));
    ASSERT_TRUE(api->GetResult());
    EXPECT_TRUE(*api->GetResult() == *twin) << "MessagePack reply differs from its JSON twin\n"
                                            << api->GetResult()->SerializeJson(false) << "\n"
                                            << twin->SerializeJson(false);
    // Unknown, missing and case-differing keys: the variant reads as the twin without the
    // missing field.
    auto variant = std::make_shared<Api>();
    set(*variant);
    t.server.Script({Reply{200, test::ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + name + ".variant.msgpack")}});
    t.Run(variant);
    ASSERT_EQ(variant->ResultType(), kiv::DataApiResultType::Success);
    ASSERT_TRUE(variant->GetResult());
    EXPECT_TRUE(*variant->GetResult() ==
                *Result::ReadJsonText(test::ReadText(std::string(PROTOCOL_FIXTURE_DIR) + "/" + name + ".variant.json")));
    // A nil "data" stores nothing and leaves the variant's record in the store.
    const auto stored = variant->GetResult();
    auto nil = std::make_shared<Api>();
    t.server.Script({Reply{200, Mp::M({{"data", nullptr}}).Bytes()}});
    const int beforeNil = t.updates;
    t.Run(nil);
    EXPECT_EQ(nil->ResultType(), kiv::DataApiResultType::Success);
    EXPECT_FALSE(nil->GetResult());
    EXPECT_EQ(kiv::KivDataModel::Get<Result>(), stored);
    EXPECT_EQ(t.updates - beforeNil, isMutation ? 1 : 0);
    // The writers give the same record back.
    EXPECT_TRUE(*Result::FromMessagePack(twin->ToMessagePack(), {}) == *twin);
    EXPECT_TRUE(*Result::ReadJsonText(twin->SerializeJson(true)) == *twin);
  }};
}

template <class Input>
std::shared_ptr<Input> Make(std::function<void(Input&)> fill) {
  auto input = std::make_shared<Input>();
  fill(*input);
  return input;
}

std::map<std::string, OperationCase> Cases() {
  std::map<std::string, OperationCase> c;
  // Fishing game
  c["PrepareStartingGameGraphQLApi"] = Case<PrepareStartingGameGraphQLApi>([](auto&) {}, "{}");
  c["DoTurboGameGraphQLApi"] = Case<DoTurboGameGraphQLApi>([](auto&) {}, "{}");
  c["CheckInGameGraphQLApi"] = Case<CheckInGameGraphQLApi>([](auto&) {}, "{}");
  c["GetInGameInfoGraphQLApi"] = Case<GetInGameInfoGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W512); }, R"({"size":"W512"})");
  c["StartGameGraphQLApi"] = Case<StartGameGraphQLApi>(
      [](auto& a) { a.SetClientTime(plat::DateTime(2024, 3, 5, 7, 8, 9, 750, plat::DateTimeKind::Utc)); },
      R"({"clientTime":"2024-03-05T07:08:09Z"})");
  c["PollGameGraphQLApi"] = Case<PollGameGraphQLApi>([](auto&) {}, "{}");
  c["CurrentGameDeckGraphQLApi"] = Case<CurrentGameDeckGraphQLApi>([](auto&) {}, "{}");
  c["CurrentGameSummaryGraphQLApi"] = Case<CurrentGameSummaryGraphQLApi>([](auto&) {}, "{}");
  c["CatchZavoGraphQLApi"] = Case<CatchZavoGraphQLApi>([](auto& a) { a.SetHitId("hit-17"); }, R"({"hitId":"hit-17"})");
  c["FinishGameGraphQLApi"] = Case<FinishGameGraphQLApi>([](auto&) {}, "{}");
  // Deck
  c["GetDeckInfoGraphQLApi"] = Case<GetDeckInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetDeckGraphQLApi"] = Case<GetDeckGraphQLApi>([](auto&) {}, "{}");
  c["SetDeckItemGraphQLApi"] = Case<SetDeckItemGraphQLApi>(
      [](auto& a) {
        a.SetDeckItemInput(Make<DeckItemInput>([](auto& i) {
          i.landId = 7;
          i.position = 1;
        }));
      },
      R"({"deckItemInput":{"itemId":null,"landId":7,"position":1,"tackleId":null}})");
  c["SetDeckItemsGraphQLApi"] = Case<SetDeckItemsGraphQLApi>(
      [](auto& a) {
        a.SetDeckItemInputs({Make<DeckItemInput>([](auto& i) {
          i.itemId = 3;
          i.landId = kMaxId;
          i.position = 16;
          i.tackleId = 0;
        })});
      },
      R"({"deckItemInputs":[{"itemId":3,"landId":18446744073709551615,"position":16,"tackleId":0}]})");
  c["ClearDeckItemGraphQLApi"] = Case<ClearDeckItemGraphQLApi>([](auto& a) { a.SetPosition(16); }, R"({"position":16})");
  c["PrepareIncreasingMaximumDeckItemsCountGraphQLApi"] = Case<PrepareIncreasingMaximumDeckItemsCountGraphQLApi>([](auto&) {}, "{}");
  c["IncreaseMaximumDeckItemsCountGraphQLApi"] = Case<IncreaseMaximumDeckItemsCountGraphQLApi>([](auto&) {}, "{}");
  // Items, lands, zavo collection, tickets
  c["GetItemInfoGraphQLApi"] = Case<GetItemInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetItemsGraphQLApi"] = Case<GetItemsGraphQLApi>(
      [](auto& a) { a.SetItemsInput(Make<ItemsQueryInput>([](auto& i) { i.ids = std::vector<std::uint64_t>{1, kMaxId}; })); },
      R"({"itemsInput":{"ids":[1,18446744073709551615],"nftTransferable":null}})");
  c["GetZavoCollectionGraphQLApi"] = Case<GetZavoCollectionGraphQLApi>(
      [](auto& a) {
        a.SetZavoCollectionInput(Make<ZavoCollectionQueryInput>(
            [](auto& i) { i.SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC); }));
        a.SetSize(EItemMasterImageSize::W256);
      },
      R"({"zavoCollectionInput":{"orderBy":"CREATED_AT_DESC"},"size":"W256"})");
  c["GetLandInfoGraphQLApi"] = Case<GetLandInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetLandsGraphQLApi"] = Case<GetLandsGraphQLApi>(
      [](auto& a) {
        a.SetLandsQueryInput(Make<LandsQueryInput>([](auto& i) {
          i.limit = 10;
          i.SetMajorZavoTypesValue(std::vector<EZavoType>{EZavoType::S, EZavoType::W});
          i.SetOrderByValue(ELandsQueryOrderBy::ID_DESC);
        }));
        a.SetSize(ELandImageSize::W1024);
      },
      R"({"landsQueryInput":{"ids":null,"limit":10,"majorZavoTypes":["S","W"],"maxUsageRate":null,"offset":null,"orderBy":"ID_DESC"},"size":"W1024"})");
  c["GetTicketInfoGraphQLApi"] = Case<GetTicketInfoGraphQLApi>([](auto& a) { a.SetSize(EItemMasterImageSize::W256); }, R"({"size":"W256"})");
  c["GetTicketsGraphQLApi"] = Case<GetTicketsGraphQLApi>(
      [](auto& a) { a.SetSize(static_cast<EItemMasterImageSize>(7)); }, R"({"size":"7"})");
  // Tackles
  c["GetTacklesGraphQLApi"] = Case<GetTacklesGraphQLApi>(
      [](auto& a) {
        a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) {
          i.ids = std::vector<std::uint64_t>{5};
          i.nftTransferable = true;
        }));
      },
      R"({"tacklesInput":{"ids":[5],"nftTransferable":true,"tackleBoxMintable":null}})");
  c["GetTackleInfoGraphQLApi"] = Case<GetTackleInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetTackleDetailsApiGraphQLApi"] = Case<GetTackleDetailsApiGraphQLApi>(
      [](auto& a) { a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) { i.tackleBoxMintable = false; })); },
      R"({"tacklesInput":{"ids":null,"nftTransferable":null,"tackleBoxMintable":false}})");
  c["GetTackleMethodAvailabilitiesGraphQLApi"] = Case<GetTackleMethodAvailabilitiesGraphQLApi>(
      [](auto& a) { a.SetTackleId(0); }, R"({"tackleId":0})");
  c["PrepareUpgradingTackleLevelGraphQLApi"] = Case<PrepareUpgradingTackleLevelGraphQLApi>(
      [](auto& a) { a.SetTackleId(kMaxId); }, R"({"tackleId":18446744073709551615})");
  c["UpgradeTackleLevelGraphQLApi"] = Case<UpgradeTackleLevelGraphQLApi>([](auto& a) { a.SetTackleId(123); }, R"({"tackleId":123})");
  c["PrepareBoostingTackleLevelUpgradeGraphQLApi"] = Case<PrepareBoostingTackleLevelUpgradeGraphQLApi>(
      [](auto& a) { a.SetTackleId(1); }, R"({"tackleId":1})");
  c["BoostTackleLevelUpgradeGraphQLApi"] = Case<BoostTackleLevelUpgradeGraphQLApi>(
      [](auto& a) { a.SetTackleId(2); }, R"({"tackleId":2})");
  c["PrepareRepairingTackleGraphQLApi"] = Case<PrepareRepairingTackleGraphQLApi>(
      [](auto& a) {
        a.SetConsumingTackleId(3);
        a.SetTackleId(4);
      },
      R"({"consumingTackleId":3,"tackleId":4})");
  c["RepairTackleGraphQLApi"] = Case<RepairTackleGraphQLApi>(
      [](auto& a) {
        a.SetTackleId(6);
        a.SetConsumingTackleId(5);
      },
      R"({"tackleId":6,"consumingTackleId":5})");
  c["PrepareUnlockingTackleSkillGraphQLApi"] = Case<PrepareUnlockingTackleSkillGraphQLApi>(
      [](auto& a) { a.SetTackleId(7); }, R"({"tackleId":7})");
  c["UnlockTackleSkillGraphQLApi"] = Case<UnlockTackleSkillGraphQLApi>([](auto& a) { a.SetTackleId(8); }, R"({"tackleId":8})");
  c["ConsumeRemainingPointGraphQLApi"] = Case<ConsumeRemainingPointGraphQLApi>(
      [](auto& a) {
        a.SetPoints(Make<ConsumeRemainingPointInput>([](auto& i) {
          i.linePoint = "1";
          i.reelPoint = "2.50";
          i.rodPoint = "0";
        }));
        a.SetTackleId(9);
      },
      R"({"points":{"linePoint":"1","lurePoint":null,"reelPoint":"2.50","rodPoint":"0"},"tackleId":9})");
  // Tackle boxes
  c["GetTackleBoxesGraphQLApi"] = Case<GetTackleBoxesGraphQLApi>(
      [](auto& a) {
        a.SetTackleBoxesInput(Make<TackleBoxesQueryInput>([](auto& i) {
          i.ids = std::vector<std::uint64_t>{1, 2};
          i.nftTransferable = false;
        }));
      },
      R"({"tackleBoxesInput":{"ids":[1,2],"nftTransferable":false}})");
  c["GetTackleBoxInfoGraphQLApi"] = Case<GetTackleBoxInfoGraphQLApi>([](auto&) {}, "{}");
  c["TackleBoxMintInfoGraphQLApi"] = Case<TackleBoxMintInfoGraphQLApi>([](auto&) {}, "{}");
  c["PrepareMintingTackleBoxGraphQLApi"] = Case<PrepareMintingTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetParentTackleAId(10);
        a.SetParentTackleBId(11);
      },
      R"({"parentTackleAId":10,"parentTackleBId":11})");
  c["MintTackleBoxGraphQLApi"] = Case<MintTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetParentTackleAId(12);
        a.SetParentTackleBId(13);
      },
      R"({"parentTackleAId":12,"parentTackleBId":13})");
  c["OpenTackleBoxGraphQLApi"] = Case<OpenTackleBoxGraphQLApi>([](auto& a) { a.SetTackleBoxId(14); }, R"({"tackleBoxId":14})");
  // Account, sign-in and authentication
  c["RequestSignInUpEmailGraphQLApi"] = Case<RequestSignInUpEmailGraphQLApi>(
      [](auto& a) { a.SetEmailAddress("player@nerolu.invalid"); }, R"({"emailAddress":"player@nerolu.invalid"})");
  c["SignInUpGraphQLApi"] = Case<SignInUpGraphQLApi>(
      [](auto& a) {
        a.SetSignInUpInput(Make<SignInUpInput>([](auto& i) {
          i.emailAddress = "player@nerolu.invalid";
          i.verificationCode = "123456";
        }));
      },
      R"({"signInUpInput":{"emailAddress":"player@nerolu.invalid","verificationCode":"123456","otpToken":null,"webAuthnPublicKeyCredential":null}})");
  c["StartAsGuestGraphQLApi"] = Case<StartAsGuestGraphQLApi>([](auto&) {}, "{}");
  c["PrepareSigningInUsingWebAuthnGraphQLApi"] = Case<PrepareSigningInUsingWebAuthnGraphQLApi>(
      [](auto& a) {
        a.SetPrepareSigningInUsingWebAuthnInput(Make<PrepareSigningInUsingWebAuthnInput>([](auto& i) { i.emailAddress = "a@b.c"; }));
      },
      R"({"prepareSigningInUsingWebAuthnInput":{"emailAddress":"a@b.c","verificationCode":null}})");
  c["InitializeGraphQLApi"] = Case<InitializeGraphQLApi>(
      [](auto& a) {
        a.SetInitializeInput(Make<InitializeInput>([](auto& i) {
          i.avatarId = kMaxId;
          i.name = "Angler";
        }));
      },
      R"({"initializeInput":{"avatarId":18446744073709551615,"invitationCode":null,"name":"Angler"}})");
  c["GetMeGraphQLApi"] = Case<GetMeGraphQLApi>([](auto&) {}, "{}");
  c["GetAvatarsGraphQLApi"] = Case<GetAvatarsGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::W256); }, R"({"size":"W256"})");
  c["GetInvitationBonusInfoGraphQLApi"] = Case<GetInvitationBonusInfoGraphQLApi>([](auto&) {}, "{}");
  c["UpdateMyAvatarGraphQLApi"] = Case<UpdateMyAvatarGraphQLApi>([](auto& a) { a.SetAvatarId(-3); }, R"({"avatarId":-3})");
  c["UpdateMyGenderGraphQLApi"] = Case<UpdateMyGenderGraphQLApi>([](auto& a) { a.SetGender(EGender::FEMALE); }, R"({"gender":"FEMALE"})");
  c["UpdateMyNameGraphQLApi"] = Case<UpdateMyNameGraphQLApi>([](auto& a) { a.SetNewName("Captain \"Z\""); },
                                                             R"({"newName":"Captain \"Z\""})");
  c["RequestChangeEmailAddressEmailGraphQLApi"] = Case<RequestChangeEmailAddressEmailGraphQLApi>(
      [](auto& a) { a.SetEmailAddress(std::nullopt); }, R"({"emailAddress":null})");
  c["ChangeEmailAddressGraphQLApi"] = Case<ChangeEmailAddressGraphQLApi>(
      [](auto& a) {
        a.SetChangeEmailAddressInput(Make<ChangeEmailAddressInput>([](auto& i) {
          i.emailAddress = "new@nerolu.invalid";
          i.otpToken = "000111";
          i.verificationCode = "654321";
        }));
      },
      R"({"changeEmailAddressInput":{"emailAddress":"new@nerolu.invalid","otpToken":"000111","verificationCode":"654321","webAuthnPublicKeyCredential":null}})");
  c["RequestServiceUnregistrationEmailGraphQLApi"] = Case<RequestServiceUnregistrationEmailGraphQLApi>([](auto&) {}, "{}");
  c["PrepareUnregisteringServiceGraphQLApi"] = Case<PrepareUnregisteringServiceGraphQLApi>([](auto&) {}, "{}");
  c["UnregisterServiceGraphQLApi"] = Case<UnregisterServiceGraphQLApi>(
      [](auto& a) {
        a.SetUnregisterServiceInput(Make<UnregisterServiceInput>([](auto& i) { i.webAuthnPublicKeyCredential = R"({"id":"k"})"; }));
      },
      R"({"unregisterServiceInput":{"otpToken":null,"verificationCode":null,"webAuthnPublicKeyCredential":"{\"id\":\"k\"}"}})");
  c["PrepareSettingOtpGraphQLApi"] = Case<PrepareSettingOtpGraphQLApi>([](auto&) {}, "{}");
  c["SetOtpGraphQLApi"] = Case<SetOtpGraphQLApi>(
      [](auto& a) {
        a.SetOtpToken("123456");
        a.SetSecretKey("JBSWY3DPEHPK3PXP");
      },
      R"({"otpToken":"123456","secretKey":"JBSWY3DPEHPK3PXP"})");
  c["UnsetOtpGraphQLApi"] = Case<UnsetOtpGraphQLApi>(
      [](auto& a) {
        a.SetSecretKey("JBSWY3DPEHPK3PXP");
        a.SetOtpToken("654321");
      },
      R"({"secretKey":"JBSWY3DPEHPK3PXP","otpToken":"654321"})");
  c["VerifyOtpGraphQLApi"] = Case<VerifyOtpGraphQLApi>([](auto& a) { a.SetOtpToken("000000"); }, R"({"otpToken":"000000"})");
  c["PrepareRegisteringWebAuthnGraphQLApi"] = Case<PrepareRegisteringWebAuthnGraphQLApi>([](auto&) {}, "{}");
  c["RegisterWebAuthnGraphQLApi"] = Case<RegisterWebAuthnGraphQLApi>(
      [](auto& a) { a.SetPublicKeyCredential(R"({"id":"cred","type":"public-key"})"); },
      R"({"publicKeyCredential":"{\"id\":\"cred\",\"type\":\"public-key\"}"})");
  c["PrepareVerifyingWebAuthnGraphQLApi"] = Case<PrepareVerifyingWebAuthnGraphQLApi>([](auto&) {}, "{}");
  c["VerifyWebAuthnGraphQLApi"] = Case<VerifyWebAuthnGraphQLApi>([](auto& a) { a.SetPublicKeyCredential("{}"); },
                                                               R"({"publicKeyCredential":"{}"})");
  c["GetVersionGraphQLApi"] = Case<GetVersionGraphQLApi>([](auto&) {}, "{}");
  c["PingGraphQLApi"] = Case<PingGraphQLApi>([](auto&) {}, "{}");
  c["MessagePackTestGraphQLApi"] = Case<MessagePackTestGraphQLApi>([](auto&) {}, "{}");
  // Wallet, spending and transfer
  c["GetWalletInfoGraphQLApi"] = Case<GetWalletInfoGraphQLApi>([](auto&) {}, "{}");
  c["UpdateMyWalletAddressGraphQLApi"] = Case<UpdateMyWalletAddressGraphQLApi>(
      [](auto& a) { a.SetNewWalletAddress("0x52908400098527886E0F7030069857D2E4169EE7"); },
      R"({"newWalletAddress":"0x52908400098527886E0F7030069857D2E4169EE7"})");
  c["GetContractsApiGraphQLApi"] = Case<GetContractsApiGraphQLApi>([](auto&) {}, "{}");
  c["GetSpendingInfoGraphQLApi"] = Case<GetSpendingInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetSpendingNftInfoGraphQLApi"] = Case<GetSpendingNftInfoGraphQLApi>(
      [](auto& a) {
        a.SetTacklesInput(Make<TacklesQueryInput>([](auto& i) { i.nftTransferable = true; }));
        a.SetItemsInput(Make<ItemsQueryInput>([](auto& i) { i.nftTransferable = true; }));
      },
      R"({"tacklesInput":{"ids":null,"nftTransferable":true,"tackleBoxMintable":null},"itemsInput":{"ids":null,"nftTransferable":true}})");
  c["GetUsdAutoRatesGraphQLApi"] = Case<GetUsdAutoRatesGraphQLApi>([](auto&) {}, "{}");
  c["PrepareRequestingTransferringFungibleTokenGraphQLApi"] = Case<PrepareRequestingTransferringFungibleTokenGraphQLApi>(
      [](auto& a) {
        a.SetRequestTransferringFungibleTokenInput(Make<RequestTransferringFungibleTokenInput>([](auto& i) {
          i.amount = "0.0000000000000000000000000001";
          i.SetTokenTypeValue(ETokenType::NT);
        }));
      },
      R"({"requestTransferringFungibleTokenInput":{"amount":"0.0000000000000000000000000001","tokenType":"NT"}})");
  c["RequestTransferringFungibleTokenGraphQLApi"] = Case<RequestTransferringFungibleTokenGraphQLApi>(
      [](auto& a) {
        a.SetRequestTransferringFungibleTokenInput(Make<RequestTransferringFungibleTokenInput>([](auto& i) {
          i.amount = "12.50";
          i.SetTokenTypeValue(ETokenType::UT);
        }));
      },
      R"({"requestTransferringFungibleTokenInput":{"amount":"12.50","tokenType":"UT"}})");
  c["PrepareRequestingTransferringNonFungibleTokenGraphQLApi"] = Case<PrepareRequestingTransferringNonFungibleTokenGraphQLApi>(
      [](auto& a) {
        a.SetRequestTransferringNonFungibleTokenInput(Make<RequestTransferringNonFungibleTokenInput>([](auto& i) {
          i.itemId = 9007199254740993ULL;
          i.SetNftTypeValue(ENonFungibleTokenType::TACKLE_BOX);
        }));
      },
      R"({"requestTransferringNonFungibleTokenInput":{"itemId":9007199254740993,"nftType":"TACKLE_BOX"}})");
  c["RequestTransferringNonFungibleTokenGraphQLApi"] = Case<RequestTransferringNonFungibleTokenGraphQLApi>(
      [](auto& a) {
        a.SetRequestTransferringNonFungibleTokenInput(Make<RequestTransferringNonFungibleTokenInput>([](auto& i) {
          i.itemId = kMaxId;
          i.SetNftTypeValue(ENonFungibleTokenType::ITEM);
        }));
      },
      R"({"requestTransferringNonFungibleTokenInput":{"itemId":18446744073709551615,"nftType":"ITEM"}})");
  c["RegisterTransactionHashGraphQLApi"] = Case<RegisterTransactionHashGraphQLApi>(
      [](auto& a) { a.SetTransactionHash("0xabcdef0123"); }, R"({"transactionHash":"0xabcdef0123"})");
  c["SpendingTransferHistoriesGraphQLApi"] = Case<SpendingTransferHistoriesGraphQLApi>(
      [](auto& a) {
        a.SetSpendingTransferHistoriesQueryInput(Make<SpendingTransferHistoriesQueryInput>(
            [](auto& i) { i.SetKindsValue(std::vector<EContractKind>{EContractKind::GT, EContractKind::TACKLE}); }));
      },
      R"({"spendingTransferHistoriesQueryInput":{"kinds":["GT","TACKLE"]}})");
  c["EncryptionKeyGraphQLApi"] = Case<EncryptionKeyGraphQLApi>(
      [](auto& a) { a.SetAuthAttestationInput(Make<AuthAttestationInput>([](auto& i) { i.otpToken = "112233"; })); },
      R"({"authAttestationInput":{"otpToken":"112233","webAuthnPublicKeyCredential":null}})");
  c["SaveEncryptionKeyGraphQLApi"] = Case<SaveEncryptionKeyGraphQLApi>(
      [](auto& a) {
        a.SetAuthAttestationInput(Make<AuthAttestationInput>([](auto& i) { i.webAuthnPublicKeyCredential = "{}"; }));
        a.SetEncryptionKey("q83v_-A");
      },
      R"({"authAttestationInput":{"otpToken":null,"webAuthnPublicKeyCredential":"{}"},"encryptionKey":"q83v_-A"})");
  c["LockEncryptionKeyGraphQLApi"] = Case<LockEncryptionKeyGraphQLApi>([](auto&) {}, "{}");
  // Page-common, home, news, chat and banners
  c["GetPageCommonInfoGraphQLApi"] = Case<GetPageCommonInfoGraphQLApi>([](auto&) {}, "{}");
  c["GetInventoryStatsGraphQLApi"] = Case<GetInventoryStatsGraphQLApi>([](auto&) {}, "{}");
  c["GetHeaderInfoGraphQLApi"] = Case<GetHeaderInfoGraphQLApi>([](auto& a) { a.SetSize(EAvatarImageSize::ORIGINAL); },
                                                             R"({"size":"ORIGINAL"})");
  c["GetHomeInfoGraphQLApi"] = Case<GetHomeInfoGraphQLApi>(
      [](auto& a) { a.SetLandsQueryInput(Make<LandsQueryInput>([](auto& i) { i.offset = 0; })); },
      R"({"landsQueryInput":{"ids":null,"limit":null,"majorZavoTypes":null,"maxUsageRate":null,"offset":0,"orderBy":null}})");
  c["ReloadHomeInfoGraphQLApi"] = Case<ReloadHomeInfoGraphQLApi>([](auto&) {}, "{}");
  c["TopNewsGraphQLApi"] = Case<TopNewsGraphQLApi>([](auto&) {}, "{}");
  c["GetTopChatMessageGraphQLApi"] = Case<GetTopChatMessageGraphQLApi>([](auto&) {}, "{}");
  c["GetHomeBannersGraphQLApi"] = Case<GetHomeBannersGraphQLApi>([](auto&) {}, "{}");
  // Rankings, user groups and whales
  c["GetCurrentRankingSeasonGraphQLApi"] = Case<GetCurrentRankingSeasonGraphQLApi>([](auto&) {}, "{}");
  c["GetCurrentRankingSeasonPrizesGraphQLApi"] = Case<GetCurrentRankingSeasonPrizesGraphQLApi>(
      [](auto& a) { a.SetItemMasterId(std::nullopt); }, R"({"itemMasterId":null})");
  c["GetCurrentRankingSeasonResultsGraphQLApi"] = Case<GetCurrentRankingSeasonResultsGraphQLApi>(
      [](auto& a) {
        a.SetItemMasterId(kMaxId);
        a.SetSize(EAvatarImageSize::W256);
      },
      R"({"itemMasterId":18446744073709551615,"size":"W256"})");
  c["GetCurrentRankingSeasonResultGraphQLApi"] = Case<GetCurrentRankingSeasonResultGraphQLApi>(
      [](auto& a) { a.SetId(42); }, R"({"id":42})");
  c["GetCurrentUserGroupRankingGraphQLApi"] = Case<GetCurrentUserGroupRankingGraphQLApi>([](auto&) {}, "{}");
  c["GetCurrentUserGroupRankingResultsGraphQLApi"] = Case<GetCurrentUserGroupRankingResultsGraphQLApi>(
      [](auto& a) { a.SetSize(EAvatarImageSize::W256); }, R"({"size":"W256"})");
  c["GetCurrentUserGroupRankingResultGraphQLApi"] = Case<GetCurrentUserGroupRankingResultGraphQLApi>(
      [](auto& a) {
        a.SetUserGroupId(7);
        a.SetSize(EAvatarImageSize::W256);
      },
      R"({"userGroupId":7,"size":"W256"})");
  c["GetCurrentUserGroupRankingMemberResultsGraphQLApi"] = Case<GetCurrentUserGroupRankingMemberResultsGraphQLApi>(
      [](auto& a) {
        a.SetUserGroupId(std::nullopt);
        a.SetLimit(100);
      },
      R"({"userGroupId":null,"limit":100})");
  c["GetCurrentUserGroupRankingGlobalResultsGraphQLApi"] = Case<GetCurrentUserGroupRankingGlobalResultsGraphQLApi>(
      [](auto& a) {
        a.SetLimit(std::nullopt);
        a.SetSize(EAvatarImageSize::W256);
      },
      R"({"limit":null,"size":"W256"})");
  c["GetUserGroupsGraphQLApi"] = Case<GetUserGroupsGraphQLApi>([](auto&) {}, "{}");
  c["GetUserGroupGraphQLApi"] = Case<GetUserGroupGraphQLApi>([](auto&) {}, "{}");
  c["PrepareJoiningUserGroupGraphQLApi"] = Case<PrepareJoiningUserGroupGraphQLApi>(
      [](auto& a) { a.SetUserGroupId("9007199254740993"); }, R"({"userGroupId":"9007199254740993"})");
  c["JoinUserGroupGraphQLApi"] = Case<JoinUserGroupGraphQLApi>([](auto& a) { a.SetUserGroupId(9007199254740993ULL); },
                                                             R"({"userGroupId":9007199254740993})");
  c["PrepareLeavingUserGroupGraphQLApi"] = Case<PrepareLeavingUserGroupGraphQLApi>([](auto&) {}, "{}");
  c["LeaveUserGroupGraphQLApi"] = Case<LeaveUserGroupGraphQLApi>([](auto&) {}, "{}");
  c["GetCurrentWhalesGraphQLApi"] = Case<GetCurrentWhalesGraphQLApi>([](auto&) {}, "{}");
  c["GetHomeWhalesInfoGraphQLApi"] = Case<GetHomeWhalesInfoGraphQLApi>(
      [](auto& a) { a.SetCheckSince(plat::DateTime(2025, 1, 2, 3, 4, 5, 600, plat::DateTimeKind::Utc)); },
      R"({"checkSince":"2025-01-02T03:04:05Z"})");
  c["GetWhaleSplashesGraphQLApi"] = Case<GetWhaleSplashesGraphQLApi>([](auto&) {}, "{}");
  c["GetWhaleHistoryGraphQLApi"] = Case<GetWhaleHistoryGraphQLApi>([](auto& a) { a.SetItemMasterId(5); }, R"({"itemMasterId":5})");
  c["GetWhaleHistoryWhalesGraphQLApi"] = Case<GetWhaleHistoryWhalesGraphQLApi>([](auto&) {}, "{}");
  // Shop and craft
  c["GetShopInfoGraphQLApi"] = Case<GetShopInfoGraphQLApi>([](auto&) {}, "{}");
  c["ShopItemsGraphQLApi"] = Case<ShopItemsGraphQLApi>([](auto&) {}, "{}");
  c["PrepareBuyingShopItemGraphQLApi"] = Case<PrepareBuyingShopItemGraphQLApi>(
      [](auto& a) {
        a.SetShopItemId(3);
        a.SetUseTicket(std::nullopt);
      },
      R"({"shopItemId":3,"useTicket":null})");
  c["BuyShopItemGraphQLApi"] = Case<BuyShopItemGraphQLApi>(
      [](auto& a) {
        a.SetShopItemId(3);
        a.SetUseTicket(false);
      },
      R"({"shopItemId":3,"useTicket":false})");
  c["BuyShopItemIapGraphQLApi"] = Case<BuyShopItemIapGraphQLApi>(
      [](auto& a) {
        a.SetIapReceiptInput(Make<IapReceiptInput>([](auto& i) {
          i.payload = "receipt";
          i.store = "GooglePlay";
          i.transactionId = "GPA.1";
        }));
        a.SetShopItemId(8);
      },
      R"({"iapReceiptInput":{"payload":"receipt","store":"GooglePlay","transactionId":"GPA.1"},"shopItemId":8})");
  c["BuyShopItemOnChainGraphQLApi"] = Case<BuyShopItemOnChainGraphQLApi>([](auto& a) { a.SetShopItemId(11); }, R"({"shopItemId":11})");
  c["BuyAndOpenShopItemGraphQLApi"] = Case<BuyAndOpenShopItemGraphQLApi>(
      [](auto& a) {
        a.SetShopItemId(4);
        a.SetUseTicket(true);
      },
      R"({"shopItemId":4,"useTicket":true})");
  c["BuyAndOpenShopItemIapGraphQLApi"] = Case<BuyAndOpenShopItemIapGraphQLApi>(
      [](auto& a) {
        a.SetShopItemId(5);
        a.SetIapReceiptInput(nullptr);
      },
      R"({"shopItemId":5,"iapReceiptInput":null})");
  c["RecycleGraphQLApi"] = Case<RecycleGraphQLApi>(
      [](auto& a) {
        a.SetWhat(ERecycleWhat::TICKET);
        a.SetWhatId(kMaxId);
        a.SetAmount(2);
      },
      R"({"what":"TICKET","whatId":18446744073709551615,"amount":2})");
  c["GetRecipesGraphQLApi"] = Case<GetRecipesGraphQLApi>(
      [](auto& a) {
        a.SetRecipesQueryInput(Make<RecipesQueryInput>([](auto& i) {
          i.SetAvatarGendersValue(std::vector<EGender>{EGender::MALE});
          i.ids = std::vector<std::uint64_t>{kMaxId};
        }));
        a.SetSize(EItemMasterImageSize::W256);
      },
      R"({"recipesQueryInput":{"avatarGenders":["MALE"],"availability":null,"ids":[18446744073709551615],"kind":null,"materialItemMasterIds":null,"skillEffectTypes":null,"skillRangeTypes":null},"size":"W256"})");
  c["PreparePerformingRecipeGraphQLApi"] = Case<PreparePerformingRecipeGraphQLApi>(
      [](auto& a) { a.SetRecipeId(77); }, R"({"recipeId":77})");
  c["PerformRecipeGraphQLApi"] = Case<PerformRecipeGraphQLApi>([](auto& a) { a.SetRecipeId(78); }, R"({"recipeId":78})");
  // Market
  c["PrepareListingTackleGraphQLApi"] = Case<PrepareListingTackleGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("1,000.500");
        a.SetTackleId(1);
      },
      R"({"listPrice":"1,000.500","tackleId":1})");
  c["ListTackleGraphQLApi"] = Case<ListTackleGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("10.00");
        a.SetTackleId(2);
      },
      R"({"listPrice":"10.00","tackleId":2})");
  c["CancelListingTackleGraphQLApi"] = Case<CancelListingTackleGraphQLApi>([](auto& a) { a.SetTackleId(3); }, R"({"tackleId":3})");
  c["PrepareListingTackleBoxGraphQLApi"] = Case<PrepareListingTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("0.1");
        a.SetTackleBoxId(kMaxId);
      },
      R"({"listPrice":"0.1","tackleBoxId":18446744073709551615})");
  c["ListTackleBoxGraphQLApi"] = Case<ListTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("5");
        a.SetTackleBoxId(4);
      },
      R"({"listPrice":"5","tackleBoxId":4})");
  c["CancelListingTackleBoxGraphQLApi"] = Case<CancelListingTackleBoxGraphQLApi>([](auto& a) { a.SetTackleBoxId(5); },
                                                                               R"({"tackleBoxId":5})");
  c["PrepareListingItemGraphQLApi"] = Case<PrepareListingItemGraphQLApi>(
      [](auto& a) {
        a.SetItemId(6);
        a.SetListPrice("2.5");
      },
      R"({"itemId":6,"listPrice":"2.5"})");
  c["ListItemGraphQLApi"] = Case<ListItemGraphQLApi>(
      [](auto& a) {
        a.SetItemId(7);
        a.SetListPrice("3");
      },
      R"({"itemId":7,"listPrice":"3"})");
  c["CancelListingItemGraphQLApi"] = Case<CancelListingItemGraphQLApi>([](auto& a) { a.SetItemId(8); }, R"({"itemId":8})");
  c["GetMarketInfoGraphQLApi"] = Case<GetMarketInfoGraphQLApi>([](auto&) {}, "{}");
  c["MarketTacklesGraphQLApi"] = Case<MarketTacklesGraphQLApi>(
      [](auto& a) {
        a.SetMarketTacklesInput(Make<MarketTacklesQueryInput>([](auto& i) {
          i.SetRaritiesValue(std::vector<ETackleRarity>{ETackleRarity::RARE, ETackleRarity::EPIC});
          i.SetOrderByValue(EMarketTacklesQueryOrderBy::LISTED_AT_DESC);
          i.limit = 20;
        }));
      },
      R"({"marketTacklesInput":{"availability":null,"endingMintingCount":null,"limit":20,"lureTypes":null,"offset":null,"orderBy":"LISTED_AT_DESC","rarities":["RARE","EPIC"],"reelTypes":null,"skillEffectTypes":null,"skillRangeTypes":null,"startingMintingCount":null}})");
  c["MarketTackleBoxesGraphQLApi"] = Case<MarketTackleBoxesGraphQLApi>(
      [](auto& a) { a.SetMarketTackleBoxesInput(Make<MarketTackleBoxesQueryInput>([](auto& i) { i.offset = 40; })); },
      R"({"marketTackleBoxesInput":{"limit":null,"offset":40,"orderBy":null,"rarities":null}})");
  c["MarketItemsGraphQLApi"] = Case<MarketItemsGraphQLApi>(
      [](auto& a) {
        a.SetMarketItemsInput(Make<MarketItemsQueryInput>(
            [](auto& i) { i.SetKindsValue(std::vector<EItemMasterKind>{EItemMasterKind::ZAVO}); }));
      },
      R"({"marketItemsInput":{"ids":null,"kinds":["ZAVO"],"limit":null,"offset":null,"orderBy":null}})");
  c["PrepareBuyingMarketTackleGraphQLApi"] = Case<PrepareBuyingMarketTackleGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("9.90");
        a.SetTackleId(10);
      },
      R"({"listPrice":"9.90","tackleId":10})");
  c["PrepareBuyingMarketTackleBoxGraphQLApi"] = Case<PrepareBuyingMarketTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("8");
        a.SetTackleBoxId(11);
      },
      R"({"listPrice":"8","tackleBoxId":11})");
  c["PrepareBuyingMarketItemGraphQLApi"] = Case<PrepareBuyingMarketItemGraphQLApi>(
      [](auto& a) {
        a.SetItemId(12);
        a.SetListPrice("7.0");
      },
      R"({"itemId":12,"listPrice":"7.0"})");
  c["BuyMarketTackleGraphQLApi"] = Case<BuyMarketTackleGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("9.90");
        a.SetTackleId(10);
      },
      R"({"listPrice":"9.90","tackleId":10})");
  c["BuyMarketTackleBoxGraphQLApi"] = Case<BuyMarketTackleBoxGraphQLApi>(
      [](auto& a) {
        a.SetListPrice("8");
        a.SetTackleBoxId(11);
      },
      R"({"listPrice":"8","tackleBoxId":11})");
  c["BuyMarketItemGraphQLApi"] = Case<BuyMarketItemGraphQLApi>(
      [](auto& a) {
        a.SetItemId(12);
        a.SetListPrice("7.0");
      },
      R"({"itemId":12,"listPrice":"7.0"})");
  return c;
}

TEST_F(OperationsTest, EveryOperationSendsItsBodyAndReadsItsRepliesLikeTheirJsonTwins) {
  auto cases = Cases();
  const auto manifest = test::Manifest();
  for (const auto& op : manifest["operations"]) {
    const std::string name = op["name"].get<std::string>();
    SCOPED_TRACE(name);
    const auto it = cases.find(name);
    if (it == cases.end()) {
      ADD_FAILURE() << "no case for the manifest's operation";
      continue;
    }
    it->second.run(*this, name, op["isMutation"].get<bool>());
    cases.erase(it);
  }
  for (const auto& [name, c] : cases) ADD_FAILURE() << name << " is not in the manifest";
}

TEST_F(OperationsTest, SettersReplaceNullAndLeaveOutVariables) {
  auto unlock = std::make_shared<UnlockTackleSkillGraphQLApi>();
  unlock->SetTackleId(1);
  unlock->SetTackleId(2);
  unlock->SetRetryToken(std::nullopt);
  EXPECT_EQ(unlock->Variables, (nlohmann::ordered_json{{"tackleId", 2}, {"retryToken", nullptr}}));
  unlock->SetRetryToken("again");
  EXPECT_EQ(unlock->Variables["retryToken"], "again");

  auto deck = std::make_shared<SetDeckItemGraphQLApi>();
  deck->SetDeckItemInput(nullptr);
  EXPECT_EQ(deck->Variables, (nlohmann::ordered_json{{"deckItemInput", nullptr}}));

  // An input record sends its wire members only: companions never appear.
  auto lands = std::make_shared<GetLandsGraphQLApi>();
  auto input = std::make_shared<LandsQueryInput>();
  input->SetOrderByValue(ELandsQueryOrderBy::CAPACITY_ASC);
  lands->SetLandsQueryInput(input);
  const auto& sent = lands->Variables["landsQueryInput"];
  EXPECT_EQ(sent.size(), 6U);
  EXPECT_FALSE(sent.contains("orderByValue"));
  EXPECT_TRUE(sent["majorZavoTypes"].is_null());
  EXPECT_FALSE(lands->Variables.contains("size"));
}

CatchZavoApiResult ReadCatch(const Mp& reply) {
  const std::string bytes = reply.Bytes();
  auto result = CatchZavoApiResult::FromMessagePackDataField(test::Bytes(bytes), kiv::MessagePackBounds{});
  return result ? *result : CatchZavoApiResult{};
}

TEST_F(OperationsTest, RepliesWithUnknownMissingAndCaseDifferingKeys) {
  const Mp tackle = Mp::M({{"durabilityHearts", 2.5}, {"id", "77"}});
  struct {
    const char* what;
    Mp catchResult;
    bool firstCatch;
    bool tackleBroken;
    std::optional<std::int32_t> overallRank;
  } cases[] = {
      {"unknown keys are skipped, nested values too",
       Mp::M({{"zzz", Mp::M({{"a", Mp::A({1, 2, Mp::M({{"b", nullptr}})})}})}, {"firstCatch", true}, {"tackleBroken", true},
              {"overallRank", 0}, {"tackle", tackle}}),
       true, true, 0},
      {"a missing key keeps its default", Mp::M({{"firstCatch", true}, {"tackle", tackle}}), true, false, std::nullopt},
      {"a key differing in case is not the member",
       Mp::M({{"FirstCatch", true}, {"firstcatch", true}, {"tackleBroken", true}, {"OverallRank", 3}, {"tackle", tackle}}), false,
       true, std::nullopt},
      {"a repeated key: the later value wins",
       Mp::M({{"firstCatch", true}, {"firstCatch", false}, {"overallRank", nullptr}, {"tackle", tackle}}), false, false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CatchZavoApiResult read = ReadCatch(Mp::M({{"extensions", Mp::M({{"cost", 3}})}, {"data", Mp::M({{"catchZavo", c.catchResult}})}}));
    ASSERT_TRUE(read.catchZavo);
    EXPECT_EQ(read.catchZavo->firstCatch, c.firstCatch);
    EXPECT_EQ(read.catchZavo->tackleBroken, c.tackleBroken);
    EXPECT_EQ(read.catchZavo->overallRank, c.overallRank);
    ASSERT_TRUE(read.catchZavo->tackle);
    EXPECT_EQ(read.catchZavo->tackle->id, "77");
    EXPECT_FLOAT_EQ(read.catchZavo->tackle->durabilityHearts, 2.5F);
    EXPECT_FALSE(read.catchZavo->caught) << "a failed catch has no caught item";
  }
}

TEST_F(OperationsTest, ANilDataStoresNothingAndKeepsThePreviousRecord) {
  auto first = std::make_shared<CatchZavoGraphQLApi>();
  server.Script({Reply{200, Mp::M({{"data", Mp::M({{"catchZavo", Mp::M({{"firstCatch", true}})}})}}).Bytes()}});
  Run(first);
  ASSERT_TRUE(first->GetResult());
  const auto stored = first->GetResult();

  for (const Mp& reply : {Mp::M({{"data", nullptr}}), Mp::M({{"errors2", Mp::A({})}})}) {
    auto again = std::make_shared<CatchZavoGraphQLApi>();
    server.Script({Reply{200, reply.Bytes()}});
    const int before = updates;
    Run(again);
    EXPECT_EQ(again->ResultType(), kiv::DataApiResultType::Success);
    EXPECT_FALSE(again->GetResult()) << "this run stored nothing";
    EXPECT_EQ(kiv::KivDataModel::Get<CatchZavoApiResult>(), stored);
    EXPECT_EQ(updates - before, 1) << "a successful mutation announces once";
  }
}

}  // namespace
}  // namespace nerolu
