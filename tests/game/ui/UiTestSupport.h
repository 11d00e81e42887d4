#pragma once
// Shared by the common controls' tests: text controls over labels with the deterministic
// metrics (a code point of a 20-point label is 10 wide), a localisation controller with
// the common table the controls read, frames of a chosen length, and the number-text
// oracle (Python's decimal module).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/text/RichText.h"
#include "game/app/style/StyleSettings.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu::test {

/// A text control on its own UI object with a label child "Label" (font 20, 30 high).
struct TextRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIText> control;
  std::shared_ptr<plat::RichText> label;

  [[nodiscard]] plat::RectTransform& LabelRect() const { return *label->rectTransform(); }
  [[nodiscard]] plat::RectTransform& OwnRect() const { return static_cast<plat::RectTransform&>(object->transform()); }
  [[nodiscard]] float ScaleX() const { return label->transform().localScale().x; }
};

inline TextRig MakeText(const std::string& name, float labelWidth, plat::GameObject* parent = nullptr) {
  TextRig rig;
  rig.object = plat::GameObject::CreateUI(name, parent);
  auto labelObject = plat::GameObject::CreateUI("Label", rig.object.get());
  rig.label = labelObject->AddComponent<plat::RichText>();
  rig.label->set_fontSize(20);
  rig.label->rectTransform()->sizeDelta = {labelWidth, 30.0f};
  rig.control = rig.object->AddComponent<UIText>();
  rig.control->text.Set(rig.label);
  return rig;
}

/// Runs frames of `step` seconds until `seconds` have passed.
inline void RunFor(plat::Engine& engine, double seconds, float step) {
  for (double t = 0; t + 1e-9 < seconds; t += step) engine.RunFrame(step);
}

/// Asset-root tests with the common table and a started localisation controller.
class LocalizedFixture : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    nlohmann::json entries;
    for (const char* key : {"Buy", "Collect", "Free", "FreeUpperCase", "Token", "Cost", "Time", "Other", "TimeHour"})
      entries[key] = {{"en-US", std::string("<") + key + ">"}, {"zh-CN", std::string("[") + key + "]"}};
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", entries}});
    auto object = plat::GameObject::Create("KivFramework");
    controller = object->AddComponent<kiv::LocalizeController>();
    controller->commonTableName = "CommonString";
    controller->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString")};
    facade = std::make_unique<kiv::KivLocalize>(controller);
    framework.AddService(controller);
    framework.Start(engine);
  }
  void TearDown() override {
    facade.reset();
    if (!controller->IsDisposed()) framework.Dispose();
  }
  void SelectLocale(const std::string& code) {
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(code);
    ASSERT_TRUE(locale.has_value()) << code;
    kiv::KivLocalize::SetSelectLocale(*locale);
  }

  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> controller;
  std::unique_ptr<kiv::KivLocalize> facade;
  test_support::FrameworkScope framework;
};

/// Style settings with the colours the controls read: "Gauge_CurrentValue" green,
/// "Gauge_Bg" grey, "TextMainColor" black, "TextEmphasisColor" orange, "TextErrorColor" red.
class StyledFixture : public kiv::testing::PresentationEventFixture {
 protected:
  static constexpr plat::Color kGreen{0, 1, 0, 1};
  static constexpr plat::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr plat::Color kBlack{0, 0, 0, 1};
  static constexpr plat::Color kOrange{1, 0.5f, 0, 1};
  static constexpr plat::Color kRed{1, 0, 0, 1};
  void SetUp() override {
    repository = root->AddComponent<StyleSettingsRepository>();
    repository->imgColorStyleSettings.colorStyleSettingList = {{"Gauge_CurrentValue", kGreen}, {"Gauge_Bg", kGrey}};
    repository->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kBlack}, {"TextEmphasisColor", kOrange},
                                                                {"TextErrorColor", kRed}};
    Start(repository);
    style = std::make_unique<Style>(repository);
  }
  void TearDown() override { style.reset(); }

  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
};

/// Lines "input<TAB>expected" of the oracle script for `kind`, `count` random cases of
/// `seed`.
inline std::vector<std::pair<std::string, std::string>> OracleCases(const std::string& kind, int seed, int count) {
  const std::string command = std::string("python3 '") + NEROLU_NUMBER_ORACLE + "' " + kind + " " + std::to_string(seed) +
                              " " + std::to_string(count);
  std::vector<std::pair<std::string, std::string>> cases;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return cases;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
    std::string line(buffer.data());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    cases.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  pclose(pipe);
  return cases;
}

}  // namespace nerolu::test
