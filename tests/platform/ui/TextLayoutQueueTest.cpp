// The labels waiting for the frame's layout, as they are released, marked during the
// layout itself, or fail to lay out: every live label is laid out once at its frame, and
// nothing released is read (the test frees labels while they wait, so a freed read is caught
// by the address sanitizer).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/text/Text.h"

namespace plat {
namespace {

// Brackets its text, and may run a hook (once) or throw while doing so.
class HookedPreprocessor : public ITextPreprocessor {
 public:
  std::function<void()> hook;
  bool fail = false;
  std::string PreprocessText(const std::string& text) override {
    if (auto run = std::exchange(hook, nullptr)) run();
    if (fail) throw std::runtime_error("cannot lay out " + text);
    return "[" + text + "]";
  }
};

struct Labels {
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<Text*> texts;  // plain pointers: a freed label is gone for good
  std::shared_ptr<HookedPreprocessor> preprocessor = std::make_shared<HookedPreprocessor>();
  explicit Labels(int count) {
    for (int i = 0; i < count; ++i) {
      objects.push_back(GameObject::CreateUI("l" + std::to_string(i)));
      texts.push_back(objects.back()->AddComponent<Text>().get());
    }
  }
  void Free(std::size_t i) {
    Object::DestroyImmediate(objects[i].get());
    objects[i].reset();
    texts[i] = nullptr;
  }
  std::vector<std::string> Rendered() const {
    std::vector<std::string> out;
    for (const Text* t : texts) out.push_back(t ? t->renderedText() : "(freed)");
    return out;
  }
};

struct QueueCase {
  const char* name;
  int labels;
  // Marks labels, and arranges what happens to them; then a frame runs.
  std::function<void(Labels&)> first;
  std::vector<std::string> afterFirst;
  // Then this, and another frame.
  std::function<void(Labels&)> second;
  std::vector<std::string> afterSecond;
  std::size_t errorsLogged;
};

TEST(TextLayoutQueue, WaitingLabelsAreLaidOutOnceAtTheirFrameAndReleasedOnesAreForgotten) {
  const std::vector<QueueCase> cases = {
      {"a label freed while it waits, between two others", 3,
       [](Labels& l) {
         for (std::size_t i = 0; i < 3; ++i) l.texts[i]->set_text("t" + std::to_string(i));
         l.Free(1);
       },
       {"t0", "(freed)", "t2"},
       [](Labels& l) { l.texts[2]->set_text("u2"); },
       {"t0", "(freed)", "u2"},
       0},
      {"a label marked during the layout waits for the next frame, and is freed first", 4,
       [](Labels& l) {
         l.texts[0]->set_textPreprocessor(l.preprocessor);
         l.texts[0]->set_text("t0");
         l.texts[1]->set_text("t1");
         l.preprocessor->hook = [&l] {
           l.texts[2]->set_text("t2");
           l.texts[3]->set_text("t3");
         };
       },
       {"[t0]", "t1", "", ""},
       [](Labels& l) { l.Free(2); },
       {"[t0]", "t1", "(freed)", "t3"},
       0},
      {"a failing preprocessor is logged and the labels behind it are laid out", 3,
       [](Labels& l) {
         l.texts[1]->set_textPreprocessor(l.preprocessor);
         l.preprocessor->fail = true;
         for (std::size_t i = 0; i < 3; ++i) l.texts[i]->set_text("t" + std::to_string(i));
       },
       {"t0", "", "t2"},
       [](Labels& l) {
         l.texts[1]->set_textPreprocessor(nullptr);
         l.texts[2]->set_text("u2");
       },
       {"t0", "t1", "u2"},
       1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Engine engine;
    MemoryLogSink sink;
    Labels labels(test.labels);
    engine.StepFrame();
    test.first(labels);
    engine.StepFrame();
    EXPECT_EQ(labels.Rendered(), test.afterFirst);
    test.second(labels);
    engine.StepFrame();
    EXPECT_EQ(labels.Rendered(), test.afterSecond);
    EXPECT_EQ(sink.OfType(LogType::Exception).size(), test.errorsLogged);
    for (const Text* t : labels.texts)
      if (t) EXPECT_FALSE(t->havePropertiesChanged()) << t->text();
  }
}

}  // namespace
}  // namespace plat
