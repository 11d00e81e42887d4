// The title view and the login dialog (placeholder until the view lands).

#include <gtest/gtest.h>

#include "game/ui/dialog/login/UILoginDialogViewModel.h"

namespace nerolu {
namespace {

TEST(TitleViewPlaceholderTest, LoginDialogStartsInSignInUp) {
  UILoginDialogViewModel viewModel;
  EXPECT_EQ(viewModel.DisplayMode, UILoginDialogDisplayMode::SignInUp);
}

}  // namespace
}  // namespace nerolu
