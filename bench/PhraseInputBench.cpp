// The recovery phrase input (twelve word fields). A paste of a whole phrase into the first
// field: the frames until every field holds its word and the part reports the phrase
// complete (aim: two at most), and the time of the paste with those frames. A keystroke's
// completion (UISecretPhraseInputField::UniqueCompletion) over every prefix of three letters
// or more of every listed word, against a plain binary search of the word list (read from
// its source file) over the same prefixes, in one run (aim: within 2x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"
#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/event/EventSystem.h"

namespace {

using namespace nerolu;

// Drives the phrase part through real engine frames for the paste, and calls its static completion
// directly for the keystrokes. The paste benchmark resets one shared scene with the timer paused,
// types the phrase into field 0, then steps frames until the completion callback has fired and the
// joined text matches. The two completion benchmarks walk one cached prefix list, so their times
// can be divided; main hands that pair to the ratio reporter.
constexpr int kPhraseInputBenchWords = 12;
constexpr float kPhraseInputBenchFrame = 1.0f / 30.0f;
// Must hold as many words as there are fields, parted by single spaces, because Settled compares
// it with the part's text character for character.
constexpr const char* kPhraseInputBenchPhrase =
    "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic";

nlohmann::json PhraseInputBenchField(int index) {
  // Paths in the components are relative to their own node: Input is a child, Eye/Visible a
  // grandchild, and a dot the node itself. nlohmann reads a braced list as an object when every
  // element is a pair starting with a string, and otherwise as an array, so the additional braces
  // around a lone component keep it a list.
  return {{"name", "Word" + std::to_string(index)},
          {"rect", true},
          {"components",
           {{{"$type", "UISecretPhraseOneInputField"},
             {"inputField", "Input"},
             {"validator", "Input"},
             {"visibilityToggleButton", "Eye"},
             {"visibleSprite", "Eye/Visible"},
             {"invisibleSprite", "Eye/Invisible"}}}},
          {"children",
           {{{"name", "Input"},
             {"rect", true},
             {"components",
              {{{"$type", "Image"}},
               {{"$type", "InputField"}},
               {{"$type", "InputFieldValidator"}, {"bgImage", "."}, {"inputField", "."}}}}},
            {{"name", "Eye"},
             {"rect", true},
             {"components", {{{"$type", "Image"}}, {{"$type", "Button"}}}},
             {"children",
              {{{"name", "Visible"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}},
               {{"name", "Invisible"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}}}}};
}

/// The part with its twelve fields, live, and the event system that focuses them.
struct PhraseInputBenchScene {
  // Declared first and so destroyed last, after the objects that live in it.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> events;
  std::shared_ptr<plat::GameObject> templateObject;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UISecretPhraseInputField> part;
  // Written by the part's callback and cleared by the benchmark before each paste.
  bool complete = false;

  PhraseInputBenchScene() {
    // Registration has to precede ReadDetached, because the tree names its components only by
    // their $type text.
    plat::EngineComponentTypes::RegisterAll();
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    events = plat::GameObject::Create("EventSystem");
    events->AddComponent<plat::EventSystem>();
    nlohmann::json fields = nlohmann::json::array();
    nlohmann::json paths = nlohmann::json::array();
    for (int i = 0; i < kPhraseInputBenchWords; ++i) {
      fields.push_back(PhraseInputBenchField(i));
      // These paths must match the node names from PhraseInputBenchField and the Words parent
      // below; Input(i) builds the same path again.
      paths.push_back("Words/Word" + std::to_string(i));
    }
    templateObject = plat::ObjectTreeReader::ReadDetached(
        {{"name", "Phrase"},
         {"rect", true},
         {"components", {{{"$type", "UISecretPhraseInputField"}, {"secretPhraseOneInputFieldList", paths}}}},
         {"children", {{{"name", "Words"}, {"rect", true}, {"children", fields}}}}});
    object = plat::GameObject::Instantiate(*templateObject);
    object->SetActive(true);
    part = object->GetComponent<UISecretPhraseInputField>();
    if (!part) throw std::runtime_error("the phrase input was not built");
    // The callback keeps a raw pointer to this scene, so the scene must stay at one address while
    // the part lives.
    part->OnInputCompletionChanged = [this](bool isComplete) { complete = isComplete; };
  }
  // The body runs before any member is destroyed, so the engine and the callback's target still
  // exist while the objects go.
  ~PhraseInputBenchScene() {
    plat::Object::DestroyImmediate(object.get());
    plat::Object::DestroyImmediate(events.get());
  }
  // Goes from the word node through its one-word part to the text field inside. The index must be
  // 0 to 11, as only those nodes exist.
  [[nodiscard]] std::shared_ptr<plat::InputField> Input(int i) const {
    return object->transform().Find("Words/Word" + std::to_string(i))->gameObject()
        .GetComponent<UISecretPhraseOneInputField>()->InputField();
  }
  // Both checks are needed: the flag says that the part reports completion, the comparison that
  // the right words landed in the right order.
  [[nodiscard]] bool Settled() const { return complete && part->GetSecretPhrase() == kPhraseInputBenchPhrase; }
};

void BM_PhrasePasteSettles(benchmark::State& state) {
  PhraseInputBenchScene scene;
  int most = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.part->Initialize();  // every field empty again
    // Cleared after Initialize, so that a report made during the reset cannot count for the coming
    // paste.
    scene.complete = false;
    // The last paste left the last field selected: the first one is tapped afresh.
    if (const auto system = plat::EventSystem::current()) system->SetSelectedGameObject(nullptr);
    // These frames, and the one after activation, run untimed so that reset and focus do not add
    // to the paste's time.
    for (int i = 0; i < 3; ++i) scene.engine.RunFrame(kPhraseInputBenchFrame);
    scene.Input(0)->ActivateInputField();
    scene.engine.RunFrame(kPhraseInputBenchFrame);
    state.ResumeTiming();
    if (!scene.Input(0)->TypeText(kPhraseInputBenchPhrase)) {
      state.SkipWithError("the first field took no paste");
      // SkipWithError does not leave a range-based loop by itself, hence the break.
      break;
    }
    int frames = 0;
    // Settled is tested before each frame, so a phrase finished within TypeText itself counts 0
    // frames, and one finished by the second frame counts 2. The cap of 30 frames is one second of
    // engine time and ends a paste that never settles.
    while (!scene.Settled() && frames < 30) {
      scene.engine.RunFrame(kPhraseInputBenchFrame);
      ++frames;
    }
    // Keeps the worst paste: counts of 1, 2 and 1 report 2, where an average would hide the slow
    // one.
    most = std::max(most, frames);
    if (!scene.Settled()) {
      state.SkipWithError("the pasted phrase did not settle in 30 frames");
      break;
    }
  }
  state.counters["frames_to_settle_max"] = benchmark::Counter(most);
  if (most > 2) state.SkipWithError("a paste took more than two frames to settle");
}
BENCHMARK(BM_PhrasePasteSettles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

/// Every prefix of three letters or more of every listed word, in list order.
const std::vector<std::string>& PhraseInputBenchPrefixes() {
  static const std::vector<std::string> prefixes = [] {
    std::vector<std::string> all;
    // The word ozone adds ozo, ozon and ozone. Words with a common start repeat it: grab and grace
    // each add gra, so such prefixes are searched more than once per pass.
    for (const auto word : kiv::chain::EnglishWordList())
      for (std::size_t n = UISecretPhraseInputField::CompletionPrefixLength; n <= word.size(); ++n)
        all.emplace_back(word.substr(0, n));
    return all;
  }();
  return prefixes;
}

/// The word list read from its source file, sorted: the plain search's own copy.
const std::vector<std::string>& PhraseInputBenchPlainList() {
  static const std::vector<std::string> words = [] {
    std::ifstream file(std::string(NEROLU_SOURCE_DIR) + "/framework/chain/accounts/bip39-english.txt");
    std::vector<std::string> read;
    // Extraction splits on whitespace, so blank lines and line endings add no words.
    for (std::string word; file >> word;) read.push_back(word);
    // lower_bound needs this order.
    std::sort(read.begin(), read.end());
    // A file that cannot be opened yields zero words and is stopped here too.
    if (read.size() != 2048) throw std::runtime_error("the word list file does not hold 2048 words");
    return read;
  }();
  return words;
}

void BM_KeystrokeCompletion(benchmark::State& state) {
  // Fetched before the loop, so building the list on first use is not timed.
  const auto& prefixes = PhraseInputBenchPrefixes();
  std::int64_t completed = 0;
  for (auto _ : state) {
    for (const auto& prefix : prefixes) {
      const auto word = UISecretPhraseInputField::UniqueCompletion(prefix);
      completed += word.has_value();
      benchmark::DoNotOptimize(word);
    }
  }
  state.counters["prefixes"] = benchmark::Counter(static_cast<double>(prefixes.size()));
  // Divided by the iterations to give completions per pass, comparable with the plain search's
  // counter of the same name.
  state.counters["completed"] = benchmark::Counter(static_cast<double>(completed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KeystrokeCompletion)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_PlainBinarySearch(benchmark::State& state) {
  const auto& prefixes = PhraseInputBenchPrefixes();
  const auto& words = PhraseInputBenchPlainList();
  std::int64_t completed = 0;
  for (auto _ : state) {
    for (const auto& prefix : prefixes) {
      // Finds the first word not below the prefix. Words sharing a prefix are neighbours in sorted
      // order, so testing this word and the next settles uniqueness: gra lands on grab, but grace
      // follows, so it is not unique; grab is, since grace does not start with it.
      const auto first = std::lower_bound(words.begin(), words.end(), prefix);
      // The end tests come first because neither the end position nor a neighbour past the last
      // word may be read.
      const bool unique = first != words.end() && first->starts_with(prefix) &&
                          (first + 1 == words.end() || !(first + 1)->starts_with(prefix));
      completed += unique;
      benchmark::DoNotOptimize(first);
    }
  }
  state.counters["completed"] = benchmark::Counter(static_cast<double>(completed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlainBinarySearch)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The names carry the repeats:5 suffix that Repetitions(5) adds, so a changed repetition count
  // must be changed here as well.
  kiv::bench::RatioReporter reporter({{"BM_KeystrokeCompletion/repeats:5", "BM_PlainBinarySearch/repeats:5",
                                       "keystroke completion / plain binary search"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
