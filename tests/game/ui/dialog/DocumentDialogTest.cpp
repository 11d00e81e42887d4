// The document dialogs and the external-link dialog through the UI facade, on the
// repository's templates: a document shows the text the page wrote and closes only with
// "Cancel"; the link dialog shows "None" and cannot go without an address, answers
// "Decision" only through its go button, and an address reaches the browser only when it
// is an absolute http(s) address and the player chose to go.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/dialog/document/UICreditsDialogViewModel.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialogViewModel.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

constexpr const char* kDocumentLabel = "Panel/Scroll/Content/ContentText";
constexpr const char* kLinkLabel = "Panel/ExternalLinkText";
constexpr const char* kLinkKey = "ExternalLink";

class DocumentDialogTest : public DialogFixture {
 protected:
  /// The addresses handed to the browser since there were `from`.
  static std::vector<std::string> OpenedSince(std::size_t from) {
    const auto all = plat::Application::OpenedUrls();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
  /// Asks about `address` through the link dialog's opener, as a page does; runs frames until
  /// the dialog is shown.
  plat::Task<std::int64_t> AskShown(const std::string& address) {
    auto asking = ExternalLinkOpener::AskAndOpenAsync(Model<UIExternalLinkDialogViewModel>(), address, {});
    EXPECT_TRUE(RunUntil([&] { return asking.IsCompleted() || IsShown(kLinkKey); })) << address;
    return asking;
  }
};

TEST_F(DocumentDialogTest, EachDocumentShowsThePagesTextAndClosesOnlyWithCancel) {
  struct Case {
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    std::string* content;
  };
  const Case cases[] = {
      {"TermsOfUse", &UIUtil::OpenTermsOfUseDialogAsync, &Model<UITermsOfUseDialogViewModel>()->Content},
      {"PrivacyPolicy", &UIUtil::OpenPrivacyPolicyDialogAsync, &Model<UIPrivacyPolicyDialogViewModel>()->Content},
      {"Credits", &UIUtil::OpenCreditsDialogAsync, &Model<UICreditsDialogViewModel>()->Content},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    *c.content = std::string(c.key) + ", article 1\nArticle 2 follows on its own line.";
    auto first = OpenShown(c.open, c.key);
    EXPECT_EQ(LabelText(c.key, kDocumentLabel), *c.content) << "the whole text, at once";
    EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(first), kiv::UIDialogResult::Cancel);

    // The same object again shows what the page wrote for this opening.
    const auto object = Dialog(c.key);
    *c.content = std::string(c.key) + ", revised";
    auto second = OpenShown(c.open, c.key);
    EXPECT_EQ(Dialog(c.key), object);
    EXPECT_EQ(LabelText(c.key, kDocumentLabel), *c.content);
    EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(second), kiv::UIDialogResult::Cancel) << "a document never answers Decision";
  }
}

TEST_F(DocumentDialogTest, WithoutAnAddressTheLinkDialogShowsNoneAndCanOnlyBeCancelled) {
  const auto opened = plat::Application::OpenedUrls().size();
  auto asking = AskShown("");
  EXPECT_EQ(LabelText(kLinkKey, kLinkLabel), "None") << "the common text";
  EXPECT_FALSE(IsInteractable(kLinkKey, "Buttons/Go"));
  EXPECT_FALSE(Tap(kLinkKey, "Buttons/Go")) << "go takes no press";
  Frames(30);
  EXPECT_TRUE(IsShown(kLinkKey));
  EXPECT_TRUE(Tap(kLinkKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(asking), kiv::UIDialogResult::Cancel);
  EXPECT_TRUE(OpenedSince(opened).empty());

  // The same dialog with an address: go is pressable again, and cancel still opens nothing.
  auto again = AskShown("https://nerolu.example/groups/7");
  EXPECT_EQ(LabelText(kLinkKey, kLinkLabel), "https://nerolu.example/groups/7");
  EXPECT_TRUE(IsInteractable(kLinkKey, "Buttons/Go"));
  EXPECT_TRUE(Tap(kLinkKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(again), kiv::UIDialogResult::Cancel);
  EXPECT_TRUE(OpenedSince(opened).empty()) << "only go leads to the browser";

  auto going = AskShown("https://nerolu.example/groups/7");
  EXPECT_TRUE(Tap(kLinkKey, "Buttons/Go"));
  EXPECT_EQ(RunToEnd(going), kiv::UIDialogResult::Decision);
  EXPECT_EQ(OpenedSince(opened), std::vector<std::string>{"https://nerolu.example/groups/7"});

  // Back to no address after a decision: "None", and go is off again.
  auto empty = AskShown("");
  EXPECT_EQ(LabelText(kLinkKey, kLinkLabel), "None");
  EXPECT_FALSE(IsInteractable(kLinkKey, "Buttons/Go"));
  EXPECT_TRUE(Tap(kLinkKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(empty), kiv::UIDialogResult::Cancel);
}

TEST_F(DocumentDialogTest, OnlyAnAbsoluteHttpOrHttpsAddressReachesTheBrowser) {
  struct Case {
    std::string address;
    bool browsable;
  };
  const Case cases[] = {
      {"https://nerolu.example/groups/7", true},
      {"http://nerolu.example/guide?page=2#top", true},
      {"HTTPS://Nerolu.Example/Groups", true},
      {"https://nerolu.example:8443", true},
      {"/groups/7", false},
      {"groups/7", false},
      {"nerolu.example/groups/7", false},
      {"//nerolu.example/groups/7", false},
      {"javascript:alert(document.cookie)", false},
      {"file:///data/data/nerolu/shared_prefs.xml", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"mailto:angler@example.com", false},
      {"ftp://nerolu.example/pub", false},
      {"market://details?id=nerolu", false},
      {"https://", false},
      {"http:/nerolu.example/groups", false},
      {"https:nerolu.example", false},
      {" https://nerolu.example/", false},
      {"https://nerolu.example/a b", false},
      {"https://nerolu.example/\nhttps://other.example/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const auto opened = plat::Application::OpenedUrls().size();
    auto asking = AskShown(c.address);
    EXPECT_EQ(LabelText(kLinkKey, kLinkLabel), c.address) << "the dialog shows what it asks about";
    EXPECT_TRUE(Tap(kLinkKey, "Buttons/Go"));
    EXPECT_EQ(RunToEnd(asking), kiv::UIDialogResult::Decision);
    EXPECT_EQ(OpenedSince(opened), c.browsable ? std::vector<std::string>{c.address} : std::vector<std::string>{});
  }
}

TEST_F(DocumentDialogTest, TheFacadesLinkOpeningOpensNothingItself) {
  // A screen that opens the dialog straight through the facade gets the answer; the
  // browser is the opener's business.
  const auto opened = plat::Application::OpenedUrls().size();
  Model<UIExternalLinkDialogViewModel>()->ExternalLink = "https://nerolu.example/groups/9";
  auto opening = OpenShown(&UIUtil::OpenExternalLinkDialogAsync, kLinkKey);
  EXPECT_TRUE(Tap(kLinkKey, "Buttons/Go"));
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  EXPECT_TRUE(OpenedSince(opened).empty());
}

}  // namespace
}  // namespace nerolu::test
