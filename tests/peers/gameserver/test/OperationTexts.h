#pragma once
// Operation texts as the game client sends them (one root field, or several, with the
// selections the client asks for), for the local game server's own tests.

namespace kiv::test::ops {

inline constexpr const char* kGetMe = R"gql(query GetMe($size: AvatarImageSize) {
  me { autoFishingLevel avatar { id imageUrl(size: $size) } email encryptionKeySaved gender guest id initialized invitationCode { code consumedQuantity quantity stockQuantity url } invitationDashboardUrl name otpEnabled supportId userGroup { externalUrl id name } walletAddress webProfileUrl } energy { current max willBeFullyRefilledAt } inGame
})gql";
inline constexpr const char* kGetPageCommonInfo = R"gql(query GetPageCommonInfo {
  balance { ut nt gt } energy { current max willBeFullyRefilledAt willBeRefilledAt } me { autoFishingLevel email avatar { imageUrl: imageUrl(size: W256) imageUrl256: imageUrl(size: W256) } gender guest id name maximumDeckItemsCount maximumDeckItemsCountLimit otpEnabled webAuthnEnabled quickFishingAvailable supportId userGroup { name } turboGameAvailable } topNews { publishedAt title url } marketInfo { tokenType }
})gql";
inline constexpr const char* kGetInventoryStats = R"gql(query GetInventoryStats {
  inventoryStats { zavoCollectionCount itemsCount tackleBoxesCount tacklesCount ticketsCount }
})gql";
inline constexpr const char* kGetVersion = R"gql(query GetVersion {
  versions { android ios assets features } lands { imageUrl(size: W1024) } usdRates { nt }
})gql";
inline constexpr const char* kGetDeckInfo = R"gql(query GetDeckInfo {
  deck { items { position item { id itemMaster { availableForDeck hasSkill hasWeight id imageUrl inventoryCategory kind listableOnMarket name skill { effectType rangeType value } transferableToChain } listPrice listedAt mine nftTokenId stars status weight } tackle { atlasImageUrl atlasType attributePointLimit createdAt durabilityHearts id imageUrl broken brokenImageUrl initialLinePoint initialLurePoint initialReelPoint initialRodPoint level levelUpgradeWillEndAt linePoint listPrice listedAt lurePoint lureType mine mintableAt mintingCount notifications rarity reelPoint reelType remainingPoint rodPoint skill { effectType level rangeType value } status tackleBox { id } upgradingLevel } land { capacity commissionRate id lRate mRate name sRate usageRate xRate wRate imageUrl imageUrl1024: imageUrl(size: W1024) imageUrl512: imageUrl(size: W512) maskImageUrl imagePoolCenterX imagePoolCenterY } } skills { effectSummary { autoRepair bonus lureBoost reelBoost revival shield } position positionsInRange itemSkill { effectType positionsInRange rangeType value } tackleSkill { effectType level positionsInRange rangeType value } } }
})gql";
inline constexpr const char* kGetDeck = R"gql(query GetDeck($size: LandImageSize) {
  deck { items { position item { id itemMaster { availableForDeck hasSkill hasWeight id imageUrl inventoryCategory kind listableOnMarket name skill { effectType rangeType value } transferableToChain } listPrice listedAt mine nftTokenId stars status weight } tackle { atlasImageUrl atlasType attributePointLimit createdAt durabilityHearts id imageUrl broken brokenImageUrl initialLinePoint initialLurePoint initialReelPoint initialRodPoint level levelUpgradeWillEndAt linePoint listPrice listedAt lurePoint lureType mine mintableAt mintingCount notifications rarity reelPoint reelType remainingPoint rodPoint skill { effectType level rangeType value } status tackleBox { id } upgradingLevel } land { capacity commissionRate id lRate mRate name sRate usageRate xRate wRate imageUrl(size: $size) maskImageUrl imagePoolCenterX imagePoolCenterY } } skills { position positionsInRange itemSkill { effectType positionsInRange rangeType value } tackleSkill { effectType level positionsInRange rangeType value } } } balance { ut nt gt }
})gql";
inline constexpr const char* kSetDeckItems = R"gql(mutation SetDeckItems($deckItemInputs: [DeckItemInput!]!) {
  setDeckItems(deckItemInputs: $deckItemInputs) { hitRates { lRate mRate position sRate xRate } maximumDeckItemsCount items { position item { id itemMaster { id imageUrl kind name availableForDeck skill { effectType rangeType value } } } tackle { id imageUrl broken brokenImageUrl durabilityHearts rarity createdAt notifications status listPrice listedAt level lurePoint initialLurePoint attributePointLimit reelPoint initialReelPoint linePoint initialLinePoint rodPoint initialRodPoint mintingCount lureType reelType skill { effectType level rangeType value } } land { id name capacity commissionRate usageRate lRate mRate sRate xRate wRate imageUrl imageUrl1024: imageUrl(size: W1024) imageUrl512: imageUrl(size: W512) maskImageUrl imagePoolCenterX imagePoolCenterY } } skills { position positionsInRange itemSkill { effectType positionsInRange rangeType value } tackleSkill { effectType level positionsInRange rangeType value } } }
})gql";
inline constexpr const char* kSetDeckItem = R"gql(mutation SetDeckItem($deckItemInput: DeckItemInput!) {
  setDeckItem(deckItemInput: $deckItemInput) { position }
})gql";
inline constexpr const char* kGetLandInfo = R"gql(query GetLandInfo($landsQueryInput: LandsQueryInput) {
  lands(query: $landsQueryInput) { capacity commissionRate id lRate mRate majorZavoType name nftTokenId sRate usageRate xRate wRate imageUrl imageUrl1024: imageUrl(size: W1024) imageUrl512: imageUrl(size: W512) maskImageUrl imagePoolCenterX imagePoolCenterY }
})gql";
inline constexpr const char* kGetItemInfo = R"gql(query GetItemInfo($itemsInput: ItemsQueryInput) {
  items(query: $itemsInput) { id itemMaster { availableForDeck hasSkill hasWeight id imageUrl inventoryCategory kind listableOnMarket name skill { effectType effectTypeStars rangeType rangeTypeStars value } transferableToChain } listPrice listedAt ownedAt methodAvailabilities { available conditions { pass reason } itemMethod } mine nftTokenId stars status weight }
})gql";
inline constexpr const char* kPrepareStartingGame = R"gql(mutation PrepareStartingGame {
  prepareStartingGame { reasons startable turboGameAvailable deck { items { position item { itemMaster { imageUrl } } tackle { atlasImageUrl atlasType id imageUrl rarity reelType } land { commissionRate id imageUrl1024: imageUrl(size: W1024) imageUrl512: imageUrl(size: W512) maskImageUrl imagePoolCenterX imagePoolCenterY } } skills { position positionsInRange tackleSkill { effectType } } } energy { current max } }
})gql";
inline constexpr const char* kStartGame = R"gql(mutation StartGame($clientTime: DateTime) {
  startGame(clientTime: $clientTime) { ads { url videoUrl } autoFishingLevel hits { currentWhaleHitWeight expiresAt zavoType hitAt id lineBreakRate position tackleBroken tackleRevived } preventTapWhileNotHit quickFishingAvailable willEndAt }
})gql";
inline constexpr const char* kPollGame = R"gql(mutation PollGame {
  pollGame { ads { url videoUrl } autoFishingLevel currentEnergy hits { currentWhaleHitWeight expiresAt zavoType hitAt id lineBreakRate position tackleBroken tackleRevived } preventTapWhileNotHit quickFishingAvailable willEndAt }
})gql";
inline constexpr const char* kCatchZavo = R"gql(mutation CatchZavo($hitId: String!) {
  catchZavo(hitId: $hitId) { caught { itemMaster { id imageUrl kind name } stars weight } firstCatch missed { itemMaster { id imageUrl smallImageUrl kind name } weight } missedCurrentWhale { addedRewardAmount currentRewardAmount } overallRank rankByItemMaster summary { zavoTypeSummaries { count zavoType yields { amount } } yields { amount } } tackle { durabilityHearts imageUrl rarity } tackleBroken tackleRevived yields { amount parameters { amount rate type } } }
})gql";
inline constexpr const char* kFinishGame = R"gql(mutation FinishGame {
  finishGame { gameId hits { item { itemMaster { smallImageUrl } weight } firstCatch result tackle { imageUrl } } playSeconds spentEnergyAmount totalWeight turbo yields { amount } }
})gql";
inline constexpr const char* kDoTurboGame = R"gql(mutation DoTurboGame {
  doTurboGame { gameId hits { item { itemMaster { smallImageUrl } weight } firstCatch result tackle { imageUrl } } playSeconds spentEnergyAmount totalWeight turbo yields { amount } }
})gql";
inline constexpr const char* kCurrentGameDeck = R"gql(mutation CurrentGameDeck {
  currentGameDeck { hitRates { lRate mRate position sRate xRate } items { position tackle { durabilityHearts } } }
})gql";
inline constexpr const char* kCurrentGameSummary = R"gql(mutation CurrentGameSummary {
  currentGameSummary { zavoTypeSummaries { count zavoType yields { amount type } } yields { amount type } }
})gql";
inline constexpr const char* kCheckInGame = R"gql(query CheckInGame {
  inGame
})gql";
inline constexpr const char* kGetInGameInfo = R"gql(query GetInGameInfo($size: LandImageSize) {
  energy { current max } deck { items { position tackle { atlasImageUrl atlasType attributePointLimit createdAt durabilityHearts id imageUrl initialLinePoint initialLurePoint initialReelPoint initialRodPoint level levelUpgradeWillEndAt linePoint listPrice listedAt lurePoint lureType mine mintableAt mintingCount notifications rarity reelPoint reelType remainingPoint rodPoint skill { effectType level rangeType value } status tackleBox { id } upgradingLevel } land { capacity commissionRate id lRate mRate majorZavoType name sRate usageRate xRate wRate imageUrl(size: $size) imageUrl512: imageUrl(size: W512) imageUrl1024: imageUrl(size: W1024) maskImageUrl imagePoolCenterX imagePoolCenterY } item { id itemMaster { id imageUrl kind name skill { effectType rangeType } } } } skills { effectSummary { autoRepair bonus lineBoost lureBoost reelBoost revival rodBoost shield } position positionsInRange tackleSkill { effectType level positionsInRange rangeType value } } }
})gql";
inline constexpr const char* kGetShopInfo = R"gql(query GetShopInfo {
  shopItems { availableTicket { amount ticket { id name } } buyAndOpen iap iapProductId costType costs { amount payable type } description id imageUrl initialStockQuantity name pack { contents max maxUsd min minUsd rates { max maxUsd min minUsd rank rate } } price shopItemBonus { description imageUrl initialStockQuantity stockQuantity } stockQuantity }
})gql";
inline constexpr const char* kPrepareBuyingShopItem = R"gql(mutation PrepareBuyingShopItem($shopItemId: Int!, $useTicket: Boolean) {
  prepareBuyingShopItem(shopItemId: $shopItemId, useTicket: $useTicket) { buyable costs { amount payable ticket { id name } type } paymentMethod reasons }
})gql";
inline constexpr const char* kBuyShopItem = R"gql(mutation BuyShopItem($shopItemId: Int!, $useTicket: Boolean) {
  buyShopItem(shopItemId: $shopItemId, useTicket: $useTicket) { __typename ... on Item { id itemMaster { id kind } } ... on Tackle { id rarity reelType } ... on TackleBox { id rarity parentTackleA { id } parentTackleB { id } } }
})gql";
inline constexpr const char* kRequestSignInUpEmail = R"gql(mutation RequestSignInUpEmail($emailAddress: String!) {
  requestSignInUpEmail(emailAddress: $emailAddress) { messages requiresOtp resendableAt sent }
})gql";
inline constexpr const char* kSignInUp = R"gql(mutation SignInUp($signInUpInput: SignInUpInput!) {
  signInUp(signInUpInput: $signInUpInput) { accessToken authMethods reasons type userId }
})gql";
inline constexpr const char* kStartAsGuest = R"gql(mutation StartAsGuest {
  startAsGuest { accessToken authMethods reasons type userId }
})gql";
inline constexpr const char* kInitialize = R"gql(mutation Initialize($initializeInput: InitializeInput!) {
  initialize(initializeInput: $initializeInput) { avatarReasons initialized invitationCodeReasons nameReasons reasons }
})gql";

// The mint, tackle-box and repair operations, word for word as the client sends them.
inline constexpr const char* kTackleBoxMintInfo = "query {\n  tackleBoxMintInfo {\n    dsr\n  }\n}";
inline constexpr const char* kPrepareMintingTackleBox = R"gql(mutation ($parentTackleAId: BigId! $parentTackleBId: BigId!) {
  prepareMintingTackleBox(parentTackleAId: $parentTackleAId, parentTackleBId: $parentTackleBId) {
    costs { amount payable type } mintable parentTackleA { id } parentTackleB { id } reasons tackleBoxRarityRates { rarity rate }
  }
})gql";
inline constexpr const char* kMintTackleBox = R"gql(mutation ($parentTackleAId: BigId! $parentTackleBId: BigId!) {
  mintTackleBox(parentTackleAId: $parentTackleAId, parentTackleBId: $parentTackleBId) {
    createdAt id imageUrl listPrice listedAt mine nftTokenId openedAt parentTackleA { durabilityHearts id imageUrl level lureType reelType rarity } parentTackleAMintingCount parentTackleB { durabilityHearts id imageUrl level lureType reelType rarity } parentTackleBMintingCount rarity status tackle { id } tackleRarityRates { rarity rate }
  }
})gql";
inline constexpr const char* kGetTackleBoxes = R"gql(query ($tackleBoxesInput: TackleBoxesQueryInput) {
  tackleBoxes(query: $tackleBoxesInput) {
    createdAt id imageUrl listPrice listedAt mine nftTokenId openedAt parentTackleA { durabilityHearts id imageUrl level lureType reelType rarity } parentTackleAMintingCount parentTackleB { durabilityHearts id imageUrl level lureType reelType rarity } parentTackleBMintingCount rarity status tackle { id } tackleRarityRates { rarity rate }
  }
})gql";
inline constexpr const char* kPrepareRepairingTackle = R"gql(mutation ($consumingTackleId: BigId! $tackleId: BigId!) {
  prepareRepairingTackle(consumingTackleId: $consumingTackleId, tackleId: $tackleId) {
    currentBroken currentDurabilityHearts newBroken newDurabilityHearts reasons repairable
  }
})gql";
inline constexpr const char* kRepairTackle = R"gql(mutation ($consumingTackleId: BigId! $tackleId: BigId!) {
  repairTackle(consumingTackleId: $consumingTackleId, tackleId: $tackleId) {
    enhanced tackle { atlasImageUrl atlasType attributePointLimit broken brokenImageUrl createdAt displayDurability displayMaxDurability durabilityHearts id imageUrl initialLinePoint initialLurePoint initialReelPoint initialRodPoint level levelUpgradeWillEndAt linePoint listPrice listedAt lurePoint lureType methodAvailabilities { available conditions { pass reason } tackleMethod } mine mintableAt mintingCount nftTokenId notifications rarity reelPoint reelType remainingPoint rodPoint skill { effectType level rangeType value } status upgradingLevel }
  }
})gql";

}  // namespace kiv::test::ops
