/*
 * Draws one ranking entry and one ranking prize from their view models. InitializeAsync passes the
 * model to SetViewModelAsync, and UpdateViewAsync reads it back through CurrentViewModel and
 * writes it into the linked controls. An entry starts its two pictures first and then fills its
 * texts through DrawTexts, which picks the weight or the score layout by display mode. A prize
 * picks its rank block, replaces the parts under its reward area and waits until the new ones are
 * drawn.
 */
#include "game/ui/card/ranking/UIRankingDetailInfo.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/protocol/AccountRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// The result refers to one of the four string arguments, so they must outlive its use; the cards
// here pass their own fields. Ranks of 0 or below also take `other`.
const std::string& RankBackgroundSprite(std::int32_t rank, const std::string& first, const std::string& second,
                                        const std::string& third, const std::string& other) {
  switch (rank) {
    case 1: return first;
    case 2: return second;
    case 3: return third;
    default: return other;
  }
}

namespace {

// Groups thousands, shows at least one whole digit and at most five decimals, without trailing
// zeros: 1234.5 reads "1,234.5", 0.1234567 reads "0.12346" and 0 reads "0".
constexpr std::string_view kNumberFormat = "#,##0.#####";

/// Appends RankingScoreText(score) to `out`: a plain decimal text is formatted from its own
/// digits, which are the double's; any other text is read with every number style.
void AppendScoreText(std::string& out, const std::string& score) {
  // The fallbacks append to the same string, so a failed try has to leave `out` as it was.
  if (plat::TryAppendDecimalTextAsDouble(out, score, kNumberFormat)) return;
  // Reaches numbers that are not plain decimals: "1e3" reads "1,000". A text that is no number,
  // such as "N/A", is copied through.
  if (const auto value = plat::TryParse<double>(score, plat::NumberStyles::Any))
    plat::AppendDouble(out, *value, kNumberFormat);
  else
    out += score;
}

/// The texts a card formats before it sets them (the label copies them into its own
/// storage): no heap use once grown. Main thread only, as the cards are.
std::string& Scratch() {
  // Each call empties the one shared string, so a reference from an earlier call must be finished
  // with before the next. SetZavoArea and SetScoreArea fill it and set it with no other call in
  // between.
  static std::string text;
  text.clear();
  return text;
}

}  // namespace

std::string RankingScoreText(const std::string& score) {
  std::string text;
  AppendScoreText(text, score);
  return text;
}

// Component links go through CopyLink with the source card, while the sprite names are copied as
// plain strings. A link added to the class has to be added here too, or copies start with it
// unset.
UIRankingDetailInfo::UIRankingDetailInfo(const UIRankingDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bgImage(CopyLink(other.bgImage, other)),
      rankBg(CopyLink(other.rankBg, other)),
      firstRankBgImg(other.firstRankBgImg),
      secondRankBgImg(other.secondRankBgImg),
      thirdRankBgImg(other.thirdRankBgImg),
      otherRankBgImg(other.otherRankBgImg),
      rankNumText(CopyLink(other.rankNumText, other)),
      avatarUrlImage(CopyLink(other.avatarUrlImage, other)),
      userNameText(CopyLink(other.userNameText, other)),
      userGroupNameText(CopyLink(other.userGroupNameText, other)),
      zavoArea(CopyLink(other.zavoArea, other)),
      scoreArea(CopyLink(other.scoreArea, other)),
      zavoUrlImage(CopyLink(other.zavoUrlImage, other)),
      weightTxt(CopyLink(other.weightTxt, other)),
      scoreValueText(CopyLink(other.scoreValueText, other)),
      horizontalLayoutGroup(CopyLink(other.horizontalLayoutGroup, other)),
      youBatchObject(CopyLink(other.youBatchObject, other)),
      mvpImage(CopyLink(other.mvpImage, other)) {}

plat::Task<> UIRankingDetailInfo::InitializeAsync(std::shared_ptr<UIRankingDetailInfoViewModel> viewModel,
                                                  plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

// The pictures are bound first; when both end at once (a cached or asset picture) the texts
// are drawn straight away and no coroutine frame is made. Otherwise the texts wait for both.
plat::Task<> UIRankingDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // This is a plain function, so a throw would leave through the call itself. The catch turns it
  // into a failed task, and callers meet the error when they await, as with a coroutine.
  try {
    const auto model = CurrentViewModel();
    if (!model) return plat::Task<>::CompletedTask();
    SetEnableSelect(model->IsEnableSelect);
    SetEnableBackClick(model->IsEnableBackClick);
    // A task left default-constructed means that the link gave no image: `ended` counts it as
    // done, and it is kept out of the list for WhenAll.
    plat::Task<> avatarTask, zavoTask;
    if (const auto avatar = avatarUrlImage.Get(*this)) avatarTask = avatar->InitializeAsync(model->AvatarUrlImageViewModel, token);
    if (const auto zavo = zavoUrlImage.Get(*this)) zavoTask = zavo->InitializeAsync(model->ZavoUrlImageViewModel, std::move(token));
    // A picture that has already failed or been cancelled does not count as ended, so it still
    // goes to WhenAll and its outcome is not dropped.
    const auto ended = [](const plat::Task<>& task) { return !task.IsValid() || task.IsCompletedSuccessfully(); };
    if (ended(avatarTask) && ended(zavoTask)) {
      DrawTexts(*model);
      return plat::Task<>::CompletedTask();
    }
    std::vector<plat::Task<>> images;
    if (avatarTask.IsValid()) images.push_back(std::move(avatarTask));
    if (zavoTask.IsValid()) images.push_back(std::move(zavoTask));
    return DrawAfterPicturesAsync(model, plat::WhenAll(std::move(images)));
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UIRankingDetailInfo::DrawAfterPicturesAsync(std::shared_ptr<UIRankingDetailInfoViewModel> model,
                                                         plat::Task<> pictures) {
  // Keeps the card object in memory across the wait. IsAlive then tells whether it was destroyed
  // meanwhile, in which case its controls are left alone.
  const auto self = WeakSelfOf(*this).lock();
  co_await pictures;
  if (!self->IsAlive()) co_return;
  DrawTexts(*model);
}

void UIRankingDetailInfo::DrawTexts(const UIRankingDetailInfoViewModel& model) {
  if (const auto bg = rankBg.Get(*this))
    bg->set_spriteName(RankBackgroundSprite(model.RankNum, firstRankBgImg, secondRankBgImg, thirdRankBgImg, otherRankBgImg));
  if (const auto rank = rankNumText.Get(*this)) rank->SetText(std::to_string(model.RankNum), false);
  if (model.DisplayMode == RankingDetailDisplayMode::Normal)
    SetZavoArea(model);
  else
    SetScoreArea(model);
  ShowLinked(youBatchObject, *this, model.IsYou);
  // White is written for the other entries too, since a card that showed the own entry before
  // would otherwise keep its tint.
  if (const auto bg = bgImage.Get(*this))
    bg->set_color(model.IsYou ? Style::GetImageColor(kiv::Kiv::H("RankingYourBgColor")) : plat::Color{1, 1, 1, 1});
}

void UIRankingDetailInfo::SetZavoArea(const UIRankingDetailInfoViewModel& model) {
  ShowLinked(zavoArea, *this, true);
  ShowLinked(scoreArea, *this, false);
  if (const auto name = userNameText.Get(*this)) name->SetText(model.UserName, false);
  ShowLinked(userGroupNameText, *this, model.UserGroup != nullptr);
  // A group without a name keeps its text visible but empty; only a missing group hides it.
  if (model.UserGroup)
    if (const auto group = userGroupNameText.Get(*this)) group->SetText(model.UserGroup->name.value_or(""), false);
  const auto weight = weightTxt.Get(*this);
  if (!weight) return;
  std::string& weightText = Scratch();
  plat::AppendFloat(weightText, model.Weight, kNumberFormat);
  weight->SetText(weightText, false);
  // Measured after SetText, so that the width belongs to the new weight.
  const float width = weight->GetTextWidth();
  const auto maxWidth = static_cast<float>(weight->MaxWidth());
  const auto group = horizontalLayoutGroup.Get(*this);
  // A weight without a maximum width (0) never overflows.
  if (maxWidth > 0.0f && width > maxWidth && group) {
    // Half of the excess goes to each side as negative padding, cut towards zero to a whole
    // number: a text 231 wide with a maximum of 200 gives -15.5, so both sides get -15.
    const auto padding = static_cast<float>(static_cast<std::int32_t>(-(width - maxWidth) * 0.5f));
    group->paddingLeft = padding;
    group->paddingRight = padding;
  }
}

void UIRankingDetailInfo::SetScoreArea(const UIRankingDetailInfoViewModel& model) {
  ShowLinked(zavoArea, *this, false);
  ShowLinked(scoreArea, *this, true);
  // Hidden first, so that a Community entry does not keep the mark of an earlier one; the Player
  // branch shows it again for rank 1 alone.
  ShowLinked(mvpImage, *this, false);
  if (const auto name = userNameText.Get(*this)) name->SetText(model.ScoreModeDisplayName, false);
  if (model.DisplayMode == RankingDetailDisplayMode::Player) {
    // A player without a group hides the group text, as the Normal layout does.
    ShowLinked(userGroupNameText, *this, model.ScoreModeGroupName.has_value());
    if (model.ScoreModeGroupName)
      if (const auto group = userGroupNameText.Get(*this)) group->SetText(*model.ScoreModeGroupName, false);
    ShowLinked(mvpImage, *this, model.RankNum == 1);
  } else {
    ShowLinked(userGroupNameText, *this, false);
  }
  if (const auto score = scoreValueText.Get(*this)) {
    std::string& scoreText = Scratch();
    AppendScoreText(scoreText, model.Score);
    score->SetText(scoreText, false);
  }
}

// The page animation hooks do no work: each returns a finished task, and a callback passed in is
// not called, so only the task tells that the step is over.
plat::Task<> UIRankingDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIRankingDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRankingDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRankingDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRankingDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRankingDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

UIRankingRewardContent::UIRankingRewardContent(const UIRankingRewardContent& other)
    : Cloneable(other),
      singleRankObject(CopyLink(other.singleRankObject, other)),
      rankRangeObject(CopyLink(other.rankRangeObject, other)),
      singleRankBg(CopyLink(other.singleRankBg, other)),
      firstRankBgImg(other.firstRankBgImg),
      secondRankBgImg(other.secondRankBgImg),
      thirdRankBgImg(other.thirdRankBgImg),
      otherRankBgImg(other.otherRankBgImg),
      rankAreaLayoutGroup(CopyLink(other.rankAreaLayoutGroup, other)),
      singleRankNumTxt(CopyLink(other.singleRankNumTxt, other)),
      rankRangeTxt(CopyLink(other.rankRangeTxt, other)),
      rewardAreaLayoutGroup(CopyLink(other.rewardAreaLayoutGroup, other)),
      rewardArea(CopyLink(other.rewardArea, other)),
      rankingRewardContentPartPrefab(other.rankingRewardContentPartPrefab),
      gameObjectBar(CopyLink(other.gameObjectBar, other)) {}

plat::Task<> UIRankingRewardContent::InitializeAsync(std::shared_ptr<UIRankingRewardContentViewModel> viewModel,
                                                     plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIRankingRewardContent::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  const auto self = WeakSelfOf(*this).lock();
  // Each rank block has its own left paddings: 36 for the rank area and 110 for the rewards with a
  // single rank, 0 and 76 with a range.
  const auto paddings = [this](std::int32_t rankLeft, std::int32_t rewardLeft) {
    if (const auto group = rankAreaLayoutGroup.Get(*this)) group->paddingLeft = static_cast<float>(rankLeft);
    if (const auto group = rewardAreaLayoutGroup.Get(*this)) group->paddingLeft = static_cast<float>(rewardLeft);
  };
  // A single rank wins over a range when the model has both.
  if (model->SingleRank != 0) {
    ShowLinked(singleRankObject, *this, true);
    if (const auto rank = singleRankNumTxt.Get(*this)) rank->SetText(std::to_string(model->SingleRank), false);
    if (const auto bg = singleRankBg.Get(*this))
      bg->set_spriteName(RankBackgroundSprite(model->SingleRank, firstRankBgImg, secondRankBgImg, thirdRankBgImg, otherRankBgImg));
    paddings(singleRankAreaLeft, singleRewardAreaLeft);
  } else if (model->RankRange) {
    ShowLinked(rankRangeObject, *this, true);
    if (const auto range = rankRangeTxt.Get(*this)) range->SetText(*model->RankRange, false);
    paddings(rankRangeAreaLeft, rankRangeRewardAreaLeft);
  }
  const auto area = rewardArea.Get(*this);
  if (!area) co_return;
  // The parts of an earlier update go (at the end of the frame); they leave the area now,
  // so that it holds exactly the parts of this update.
  std::vector<plat::GameObject*> old;
  // The children are listed before one is moved, since SetParent(nullptr) shrinks the area: with
  // A, B and C, taking out A during an index walk would move B to 0, and the walk would step over
  // it.
  for (int i = 0; i < area->childCount(); ++i) old.push_back(&area->GetChild(i).gameObject());
  for (auto* object : old) {
    object->SetActive(false);
    object->transform().SetParent(nullptr, false);
    plat::Object::Destroy(object);
  }
  const auto& parts = model->RankingRewardContentPartViewModelList;
  if (parts.empty()) {
    area->gameObject().SetActive(false);
    co_return;
  }
  // Undoes the hiding that an earlier update without parts may have done.
  area->gameObject().SetActive(true);
  std::vector<plat::Task<>> started;
  started.reserve(parts.size());
  // The tasks are gathered rather than awaited in the loop, so a slow part does not hold back the
  // start of the next one.
  for (const auto& partModel : parts) {
    const auto part = kiv::Kiv::InstantiatePrefab<UIRankingRewardContentPart>(rankingRewardContentPartPrefab);
    started.push_back(part->InitializeAsync(partModel, token));
    part->transform().SetParent(area.get(), false);
  }
  plat::Task<> all = plat::WhenAll(std::move(started));
  co_await all;
}

// UpdateViewAsync does not touch the bar, so a later redraw leaves it hidden.
void UIRankingRewardContent::HiddenBar() { ShowLinked(gameObjectBar, *this, false); }

}  // namespace nerolu
