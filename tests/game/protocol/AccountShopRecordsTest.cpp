// Records of the account, wallet, shop, craft and market families: enumeration texts that
// name no member, binary members in both wire forms, union results read by their type name,
// the records whose wire order puts their property members first, and the secrets that
// the data layer's dumps must mask.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/log/SecretRedactor.h"
#include "game/protocol/AllRecords.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace nerolu {
namespace {

using kiv::test::Mp;

// Checks the records by themselves, without the peer or the operations: a test fills a record or
// reads one from hand-built bytes or JSON text, then looks at its members and at what it writes
// back. The wire members hold plain text, bytes or null, and the companions ending in Value
// translate them to and from enumerations. Bytes are spelled out where the exact wire form matters
// and built with Mp where only the content does. The tests share no records, but the last one
// changes a redactor setting that outlives it and so puts it back.
TEST(AccountShopRecordsTest, AMissingOrUnknownEnumerationTextIsUnknownNeverTheFirstMember) {
  SignInUpData data;
  EXPECT_EQ(data.typeValue(), ESignInUpType::Unknown) << "a missing type is not SIGN_IN";
  // The list companion is optional: a missing list stays missing and is not turned into an empty
  // one. The single value above has Unknown for that case.
  EXPECT_FALSE(data.authMethodsValue().has_value());
  data.type = "SIGN_UP";
  EXPECT_EQ(data.typeValue(), ESignInUpType::SIGN_UP);
  // Names are matched with their case, so "sign_in" is as unknown as a name that does not exist.
  data.type = "sign_in";
  EXPECT_EQ(data.typeValue(), ESignInUpType::Unknown);
  // Four texts give four values at the same positions. The unrecognised "PASSKEY" and the null
  // entry both become Unknown and are not removed, so an index into one list still fits the other.
  data.authMethods = std::vector<std::optional<std::string>>{"OTP", "PASSKEY", std::nullopt, "WEB_AUTHN"};
  EXPECT_EQ(data.authMethodsValue(), (std::vector<EAuthMethod>{EAuthMethod::OTP, EAuthMethod::Unknown, EAuthMethod::Unknown,
                                                               EAuthMethod::WEB_AUTHN}));
  // The same rule for the other families' companions.
  HomeBanner banner;
  banner.kind = "POPUP";
  EXPECT_EQ(banner.kindValue(), EHomeBannerKind::Unknown);
  MarketFee fee;
  EXPECT_EQ(fee.kindValue(), EMarketFeeKind::Unknown);
  PrepareBuyingShopItemResult preview;
  preview.paymentMethod = "ON_CHAIN";
  EXPECT_EQ(preview.paymentMethodValue(), EPaymentMethod::ON_CHAIN);
  SpendingTransferHistoriesQueryInput input;
  EXPECT_EQ(input.SerializeJson(false), R"({"kinds":null})");
  // The companion setter writes the members' names into the wire member kinds, which is why the
  // next text has them under "kinds" and has no key for the companion.
  input.SetKindsValue(std::vector<EContractKind>{EContractKind::GT, EContractKind::TACKLE});
  EXPECT_EQ(input.SerializeJson(false), R"({"kinds":["GT","TACKLE"]})");
}

TEST(AccountShopRecordsTest, BinaryMembersAreBinInMessagePackAndBase64InJson) {
  const std::vector<std::uint8_t> hello{'H', 'e', 'l', 'l', 'o'};
  // {"otpUri": nil, "secretKey": bin "Hello"}
  const std::string bin = std::string("\x82\xa6otpUri\xc0\xa9secretKey\xc4\x05", 21) + "Hello";
  // The first byte, 82, opens a map of two entries; a6 and a9 start keys of six and nine
  // characters, c0 is nil, and c4 05 starts a bin of five bytes. Both qrcode, which the map lacks,
  // and otpUri, which is nil, end up null.
  const auto read = PrepareSettingOtpResult::FromMessagePack(test::Bytes(bin), {});
  ASSERT_TRUE(read && read->secretKey);
  EXPECT_EQ(*read->secretKey, hello);
  EXPECT_FALSE(read->otpUri);
  // Five bytes make eight base64 characters with one "=" of padding. The qrcode key appears
  // although the input never had it.
  EXPECT_EQ(read->SerializeJson(false), R"({"otpUri":null,"qrcode":null,"secretKey":"SGVsbG8="})");
  EXPECT_EQ(*PrepareSettingOtpResult::ReadJsonText(read->SerializeJson(false)), *read);
  EXPECT_EQ(*PrepareSettingOtpResult::FromMessagePack(read->ToMessagePack(), {}), *read);
  // Empty text decodes to a present vector of no bytes, so code that tests only whether the member
  // is set will take it as a key.
  const auto empty = PrepareSettingOtpResult::ReadJsonText(R"({"secretKey":""})");
  ASSERT_TRUE(empty->secretKey);
  EXPECT_TRUE(empty->secretKey->empty()) << "empty bytes are not null";

  struct {
    const char* what;
    std::string bytes;
  } wrongWire[] = {
      {"a string where bin belongs", std::string("\x81\xa9secretKey\xa5Hello", 17)},
      {"an array of numbers where bin belongs", std::string("\x81\xa9secretKey\x92\x01\x02", 14)},
      {"bin longer than the input", std::string("\x81\xa9secretKey\xc4\x09Hello", 18)},
  };
  // Each input is a map with the single key secretKey and a bad value. The last one announces nine
  // bytes and supplies five, so the reader has to check the length against the input before it
  // takes the bytes.
  for (const auto& c : wrongWire) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW((void)PrepareSettingOtpResult::FromMessagePack(test::Bytes(c.bytes), {}), kiv::MessagePackDecodeException);
  }
  // The first text lacks its padding, the second has a space inside, and the third gives 72, the
  // code of 'H', in an array. Decoding is strict: none of these may yield a partial value.
  for (const char* text : {R"({"secretKey":"SGVsbG8"})", R"({"secretKey":"SGVs bG8="})", R"({"secretKey":[72]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)PrepareSettingOtpResult::ReadJsonText(text), nlohmann::json::exception);
  }
}

TEST(AccountShopRecordsTest, UnionResultsFillTheMembersOfTheirTypeName) {
  // The ids are text because they exceed 2^53 = 9007199254740992. A double cannot hold
  // 9007199254740995 and would round it to a neighbour.
  const auto ticketPrize = Mp::M({{"data", Mp::M({{"buyAndOpenShopItem",
                                                   Mp::M({{"recyclable", true},
                                                          {"result", Mp::M({{"__typename", "UserTicket"},
                                                                            {"amount", 3},
                                                                            {"ticket", Mp::M({{"id", "9007199254740995"}})}})},
                                                          {"resultRank", "GRAIL"}})}})}});
  const auto opened = BuyAndOpenShopItemApiResult::FromMessagePackDataField(test::Bytes(ticketPrize.Bytes()), {});
  ASSERT_TRUE(opened && opened->buyAndOpenShopItem && opened->buyAndOpenShopItem->result);
  // A reference into the record that opened owns, so opened has to stay alive while prize is used.
  const BuyShopItemResult& prize = *opened->buyAndOpenShopItem->result;
  EXPECT_EQ(prize.typename_, "UserTicket");
  EXPECT_EQ(prize.amount, 3);
  ASSERT_TRUE(prize.ticket);
  EXPECT_EQ(prize.ticket->id, "9007199254740995");
  EXPECT_FALSE(prize.level) << "a ticket has no level";
  EXPECT_FALSE(prize.rarity);
  EXPECT_EQ(opened->buyAndOpenShopItem->resultRankValue(), EBuyAndOpenShopItemResultRank::GRAIL);

  // A null code or id in a row means that the member must be empty after reading, not that it goes
  // unchecked.
  struct {
    const char* what;
    Mp union_;
    const char* typeName;
    const char* code;
    const char* id;
  } purchases[] = {
      {"a refused purchase", Mp::M({{"__typename", "AppError"}, {"code", "receipt_not_ready"}}), "AppError", "receipt_not_ready", nullptr},
      {"a delivered tackle", Mp::M({{"__typename", "Tackle"}, {"id", "9007199254740997"}}), "Tackle", nullptr, "9007199254740997"},
  };
  for (const auto& c : purchases) {
    SCOPED_TRACE(c.what);
    const auto reply = Mp::M({{"data", Mp::M({{"buyShopItemIap", c.union_}})}});
    const auto read = BuyShopItemIapApiResult::FromMessagePackDataField(test::Bytes(reply.Bytes()), {});
    ASSERT_TRUE(read && read->buyShopItemIap);
    EXPECT_EQ(read->buyShopItemIap->typename_, c.typeName);
    EXPECT_EQ(read->buyShopItemIap->code, c.code ? std::optional<std::string>(c.code) : std::nullopt);
    EXPECT_EQ(read->buyShopItemIap->id, c.id ? std::optional<std::string>(c.id) : std::nullopt);
  }

  const auto crafted = PerformRecipeApiResult::ReadJsonText(
      R"({"performRecipeV2":[{"materialItemIds":["1","2"],"result":{"__typename":"Yield","amount":"12.5","type":"NT"}}]})");
  ASSERT_TRUE(crafted->performRecipeV2 && crafted->performRecipeV2->size() == 1);
  // The record has two members that sound alike: typename_ tells which kind of the union arrived,
  // "Yield", while type is a field of that kind, here NT.
  const CraftMaterial& material = *crafted->performRecipeV2->front()->result;
  EXPECT_EQ(material.typename_, "Yield");
  EXPECT_EQ(material.typeValue(), EYieldType::NT);
  EXPECT_EQ(material.amount, "12.5");
  EXPECT_FALSE(material.itemMaster);
}

TEST(AccountShopRecordsTest, MixedRecordsWriteTheirPropertyMembersFirst) {
  struct {
    std::string json;
    std::vector<std::string> order;
  } cases[] = {
      {CraftMaterial{}.SerializeJson(false),
       {"imageUrl", "name", "rarity", "parentTackleA", "parentTackleB", "__typename", "id", "itemMaster", "listPrice", "listedAt",
        "ownedAt", "mine", "nftTokenId", "stars", "status", "weight", "amount", "type"}},
      {RecipesQueryInput{}.SerializeJson(false),
       {"avatarGenders", "availability", "ids", "kind", "materialItemMasterIds", "skillEffectTypes", "skillRangeTypes"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    // ordered_json keeps the keys as they stand in the text. Plain nlohmann::json would sort them,
    // and the comparison would say nothing about the written order.
    const auto parsed = nlohmann::ordered_json::parse(c.json);
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    EXPECT_EQ(keys, c.order);
  }
  // The MessagePack map: 18 entries (map 16), "imageUrl" first, "type" last.
  const auto bytes = CraftMaterial{}.ToMessagePack();
  // Stops the test before the iterator arithmetic below could run past the end of a shorter
  // buffer.
  ASSERT_GE(bytes.size(), 12U);
  // de announces a map with a 16-bit count, needed since the short form ends at 15 entries, and 00
  // 12 is 18. The explicit length of 12 matters because the literal contains a zero byte, where a
  // plain string would end.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), std::string("\xde\x00\x12\xa8imageUrl", 12));
  EXPECT_EQ(std::string(bytes.end() - 6, bytes.end()), std::string("\xa4type\xc0", 6));
}

TEST(AccountShopRecordsTest, TheDataLayersDumpsMaskBackupKeysAndAuthenticatorSecrets) {
  EncryptionKeyResult key;
  key.encryptionKey = "backup-key-secret";
  key.ok = true;
  SaveEncryptionKeyResult saved;
  saved.savedEncryptionKey = "saved-key-secret";
  PrepareSettingOtpResult otp;
  otp.otpUri = "otpauth://totp/Nerolu:1?secret=URI-SECRET";
  otp.qrcode = "qr-image-secret";
  // These bytes are written to JSON as "S0VZ", so that is the text the loop searches for.
  otp.secretKey = std::vector<std::uint8_t>{'K', 'E', 'Y'};
  SignInUpData signIn;
  signIn.accessToken = "token-secret";
  signIn.userId = "42";
  // The setting is static and shared with other tests, so its value is kept here and put back at
  // the end. EXPECT failures in between do not leave the test early.
  const bool logValues = kiv::SecretRedactor::LogValues();
  // With values shown, a secret can only be absent because it was masked, not because the dump
  // hides all values.
  kiv::SecretRedactor::SetLogValues(true);
  for (const std::string& json : {key.SerializeJson(false), saved.SerializeJson(false), otp.SerializeJson(false), signIn.SerializeJson(false)}) {
    const std::string dumped = kiv::SecretRedactor::ForLog(nlohmann::ordered_json::parse(json)).dump();
    SCOPED_TRACE(dumped);
    for (const char* secret : {"backup-key-secret", "saved-key-secret", "URI-SECRET", "qr-image-secret", "S0VZ", "token-secret"})
      EXPECT_EQ(dumped.find(secret), std::string::npos) << secret;
  }
  // The counterpart of the loop: a redactor that blanked everything would pass there, but it would
  // lose the user id here.
  EXPECT_NE(kiv::SecretRedactor::ForLog(nlohmann::ordered_json::parse(signIn.SerializeJson(false))).dump().find("42"),
            std::string::npos)
      << "other values still show when the logs show values";
  kiv::SecretRedactor::SetLogValues(logValues);
}

}  // namespace
}  // namespace nerolu
