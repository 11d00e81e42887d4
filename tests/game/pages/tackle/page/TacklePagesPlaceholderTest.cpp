// The inventory pages' program; its scene tests come with the pages.

#include <gtest/gtest.h>

#include "game/pages/tackle/params/UITackleListPageParameter.h"

namespace nerolu::test {
namespace {

TEST(TacklePagesPlaceholder, TheTackleTabIsTheDefault) {
  EXPECT_EQ(UITackleListPageParameter().DisplayMode, UITackleListDisplayMode::Default);
}

}  // namespace
}  // namespace nerolu::test
