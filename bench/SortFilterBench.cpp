// The sort-filter dialogs' costs. A 50-section help text split into sections (titles,
// bodies, table marks) against a plain split-and-find parse of the same text in the same
// run (aim: within 3×), and the same text built into a pop-up's 50 sections (reported).
// Opening the zavo dialog with 200 listed zavo (one button each, their pictures asset
// sprites already loaded): the facade's initialisation of a new dialog object, reported
// against one frame at 30 fps (33.3 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/help/HelpText.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"

namespace {

using namespace nerolu;
using Json = nlohmann::json;

// The separator goes between sections only, so a split at it gives exactly 50 pieces. Sections 9,
// 19, 29, 39 and 49 have the table mark as their whole body; the other 45 have two lines, the
// second with inline markup.
std::string FiftySections() {
  std::string text;
  for (int i = 0; i < 50; ++i) {
    if (i) text += "---";
    text += "<Section " + std::to_string(i) + ">\r\n";
    text += i % 10 == 9 ? std::string("{{Table}}") : "Line one of the help text about item " + std::to_string(i) +
                                                        ".\nLine two with <b>markup</b> and more words to read.\n";
  }
  return text;
}

/// The plain parse: split at "---", the title between the first '<' and the last '>' of
/// its line, the body after the first line break.
struct PlainSection {
  std::string title, body;
};
// Walks the text from one separator to the next and copies title and body out of each piece. For
// "<Section 3>\r\nLine one..." the '<' is at 0, the '>' at 10 and the line break at 12, so the
// title is the 9 characters "Section 3" and the body starts at 13. The '\r' between them lands in
// neither.
std::vector<PlainSection> PlainParse(std::string_view text) {
  std::vector<PlainSection> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = text.find("---", start);
    const std::string_view piece = text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
    PlainSection s;
    const std::size_t lt = piece.find('<');
    const std::size_t nl = piece.find('\n');
    if (lt != std::string_view::npos) {
      // The search for '>' stays within the first line; over the whole piece it would stop at the
      // "</b>" of the body and swallow the text before it. With no line break, nl is npos and the
      // whole piece counts as the first line.
      const std::size_t gt = piece.substr(0, nl).rfind('>');
      if (gt != std::string_view::npos && gt > lt) s.title = std::string(piece.substr(lt + 1, gt - lt - 1));
    }
    if (nl != std::string_view::npos) s.body = std::string(piece.substr(nl + 1));
    // The piece is stored before the test for the end, so the text after the last separator is
    // kept, and an empty text still gives one empty section.
    out.push_back(std::move(s));
    if (cut == std::string_view::npos) break;
    start = cut + 3;
  }
  return out;
}

void BM_HelpTextParse50(benchmark::State& state) {
  // The text is built before the timed loop, so only the parse is measured.
  const std::string text = FiftySections();
  for (auto _ : state) benchmark::DoNotOptimize(ParseHelpText(text, "", {}));
}
BENCHMARK(BM_HelpTextParse50);

void BM_HelpTextPlainSplitFind50(benchmark::State& state) {
  const std::string text = FiftySections();
  for (auto _ : state) benchmark::DoNotOptimize(PlainParse(text));
}
BENCHMARK(BM_HelpTextPlainSplitFind50);

// Makes the JSON of one node for ObjectTreeReader. Components name other nodes by the names or
// paths given here, so renaming a node means changing the fields that refer to it.
Json BenchObject(const std::string& name, Json components = Json::array(), Json children = Json::array(), bool active = true) {
  return Json{{"name", name}, {"rect", true}, {"active", active}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// State shared by the two dialog benchmarks. The engine is declared before the store and the
// localization, so it is built before them and outlives them.
struct Scene {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "nerolu-bench-sortfilter";
  plat::Engine engine;
  std::unique_ptr<plat::AssetStore> store;
  std::unique_ptr<plat::LocalizationSystem> localization;

  Scene() {
    std::filesystem::create_directories(root / "Zavo");
    const std::vector<std::uint8_t> rgba(8 * 8 * 4, 0x7F);
    const auto png = plat::EncodePng(8, 8, rgba);
    // The stream is a temporary that closes at the end of this statement, so the picture is
    // completely on disk before the load below reads it.
    std::ofstream(root / "Zavo/zavo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The cache folder lies under root, so removing root at the end takes the picture and the
    // cache together.
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{root, root / "cache", nullptr});
    localization = std::make_unique<plat::LocalizationSystem>(*store);
    plat::UIComponentTypes::RegisterAll();
    // The reader callback is empty: a "Button" entry in the templates below carries no fields to
    // read beyond its type.
    plat::ComponentRegistry::Register<plat::Button>("Button", [](plat::Button&, const Json&) {});
    GameUIComponentRegistry::RegisterAll();
    // The pictures are cached before timing.
    auto load = kiv::AddressableController::LoadAssetAsync<plat::Sprite>("Zavo/zavo.png", {});
    engine.RunUntilComplete(load);
  }
  ~Scene() {
    // The localization was built on the store, so it goes first. The loaded assets are released
    // next, while the store and the engine are still alive, since members are destroyed only after
    // this body.
    localization.reset();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    std::filesystem::remove_all(root);
  }
};

Scene& TheScene() {
  // Built on the first call and kept until the program exits. The benchmark library may call a
  // benchmark function several times to settle the iteration count, and the files and
  // registrations are then not made again.
  static Scene scene;
  return scene;
}

void BM_HelpPopupBuild50(benchmark::State& state) {
  auto& scene = TheScene();
  // The section is an inactive child of the pop-up's template, and popupContentPrefab refers to it
  // by name.
  const Json section = BenchObject("Section", Json::array({{{"$type", "UIPopupContent"}, {"barArea", "Bar"}}}),
                                   Json::array({BenchObject("Bar")}), false);
  const auto templ = plat::ObjectTreeReader::ReadDetached(BenchObject(
      "Popup",
      Json::array({{{"$type", "UIHelpPopup"}, {"scrollContent", "Content"}, {"popupContentPrefab", "Section"}, {"bgRect", "Bg"}}}),
      Json::array({BenchObject("Content"), BenchObject("Bg"), section}), false));
  auto popup = kiv::Kiv::InstantiatePrefab<UIHelpPopup>(templ);
  auto model = std::make_shared<UIHelpPopupViewModel>();
  model->PopupStringContent = FiftySections();
  for (auto _ : state) {
    // Each pass hands over the same model with the same text, so it is marked as changed before
    // the view is initialised again.
    model->SetChanged();
    auto build = popup->InitializeViewAsync(model, {});
    scene.engine.RunUntilComplete(build);
    // This frame is inside the timed loop, so the reported time is the build plus one frame.
    scene.engine.RunFrame(1.0f / 30.0f);  // the old sections go at the frame's end
  }
  // Destruction takes effect at the end of a frame, hence one more frame; without it the pop-up
  // would stay behind in the scene the next benchmark uses.
  plat::Object::Destroy(&popup->gameObject());
  scene.engine.RunFrame(1.0f / 30.0f);
}
BENCHMARK(BM_HelpPopupBuild50)->Unit(benchmark::kMicrosecond);

void BM_OpenZavoDialog200(benchmark::State& state) {
  auto& scene = TheScene();
  Json templ = BenchObject("ZavoTemplate",
                           Json::array({{{"$type", "Button"}},
                                        {{"$type", "UISelectButton"}, {"selectedFilterImage", "On"},
                                         {"notSelectedFilterImage", "Off"}, {"urlImage", "Picture"}, {"imageObject", "Fixed"}}}),
                           Json::array({BenchObject("On"), BenchObject("Off"),
                                        BenchObject("Picture", Json::array({{{"$type", "UIUrlImage"}}})), BenchObject("Fixed")}),
                           false);
  const Json group = BenchObject(
      "G0", Json::array({{{"$type", "UIFilterButtonGroup"}, {"buttonTemplate", "ZavoTemplate"}, {"parentObject", "Holder"}}}),
      Json::array({templ, BenchObject("Holder")}));
  Json sort = Json::array();
  // These keys become the node names behind the "Sort/..." paths in the dialog's
  // sortDisplayButtons, so both lists must change together.
  for (const char* key : {"ZavoType", "ZavoSize", "Rarity"})
    sort.push_back(BenchObject(key, Json::array({{{"$type", "UISortDisplayButton"}, {"radioButtonObject", "Radio"}}}),
                               Json::array({BenchObject("Radio")})));
  const auto dialogTemplate = plat::ObjectTreeReader::ReadDetached(BenchObject(
      "Dialog",
      Json::array({{{"$type", "UISortFilterZavoListDialog"},
                    {"sortDisplayButtons", {"Sort/ZavoType", "Sort/ZavoSize", "Sort/Rarity"}},
                    {"filterButtonGroups", {"Groups/G0"}},
                    {"scrollAreaBgRect", "Bg"},
                    {"scrollAreaRect", "Scroll"},
                    {"checkBoxSelectedImage", "Check"}}}),
      Json::array({BenchObject("Sort", Json::array(), sort), BenchObject("Groups", Json::array(), Json::array({group})),
                   BenchObject("Bg"), BenchObject("Scroll"), BenchObject("Check")})));
  // One model serves all the passes, while the dialog is new in each.
  auto model = std::make_shared<UISortFilterZavoListDialogViewModel>();
  for (int i = 0; i < 200; ++i) {
    auto item = std::make_shared<Item>();
    item->itemMaster = std::make_shared<ItemMaster>();
    item->itemMaster->id = std::to_string(i);
    item->itemMaster->name = "Zavo" + std::to_string(i);
    // All 200 items share the one picture that the scene loaded beforehand, so no pass has to
    // decode a file.
    item->itemMaster->smallImageUrl = "Zavo/zavo.png";
    model->ZavoTypeList.push_back(item);
  }
  *model->FilterDisplayTypeList = {"Zavo7", "Zavo150"};
  model->SortDisplayOrder = "Rarity";
  for (auto _ : state) {
    // Making the object and handing it the model are left out of the time; what counts is
    // InitializeAsync and the frame after it.
    state.PauseTiming();
    auto dialog = kiv::Kiv::InstantiatePrefab<UISortFilterZavoListDialog>(dialogTemplate);
    dialog->SetDialogViewModel(model);
    state.ResumeTiming();
    auto open = dialog->InitializeAsync({});
    scene.engine.RunUntilComplete(open);
    scene.engine.RunFrame(1.0f / 30.0f);  // the pictures' loads draw from the cache
    state.PauseTiming();
    // The test for an empty list must come first, as the second half reads element 0.
    // SkipWithError only marks the run as failed and does not leave the loop, hence the break.
    if (dialog->FilterGroups().empty() || dialog->FilterGroups()[0]->Buttons().size() != 200) {
      state.SkipWithError("the dialog did not make its 200 zavo buttons");
      break;
    }
    plat::Object::Destroy(&dialog->gameObject());
    // Lets the destroyed dialog go while the clock is stopped, so its removal is not charged to
    // the next pass.
    scene.engine.RunFrame(1.0f / 30.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenZavoDialog200)->Unit(benchmark::kMillisecond);

}  // namespace
