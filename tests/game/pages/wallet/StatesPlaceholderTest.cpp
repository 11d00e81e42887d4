/*
 * Checks that four of the wallet page's event ids all differ from EventAtt, the attribute value
 * that goes with those ids when published.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/pages/wallet/WalletV2Event.h"

namespace nerolu {
namespace {

TEST(WalletStatesPlaceholder, EventIdsAreDistinctFromTheAttribute) {
  const std::set<std::int64_t> ids{WalletV2Event::ChangeTopDisplayState, WalletV2Event::PostLoadSpendingTop,
                                   WalletV2Event::PostLoadWalletTop, WalletV2Event::BridgeWalletToken};
  EXPECT_EQ(ids.count(WalletV2Event::EventAtt), 0u);
}

}  // namespace
}  // namespace nerolu
