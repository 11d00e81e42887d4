#pragma once
// Test views and a fixture with an engine, a view updater bound to KivView and a sink
// for unobserved task failures.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv::test {

/// The log of redraws shared by the views of one test: "name:flag" per started update.
using DrawLog = std::vector<std::string>;

/// A view that records each redraw and then runs an optional body.
class RecordingView : public plat::Cloneable<RecordingView, ViewBase> {
 public:
  RecordingView() = default;
  RecordingView(const RecordingView& other) = default;

  std::string label;
  DrawLog* log = nullptr;
  std::function<plat::Task<>(RecordingView&, std::int32_t, plat::CancellationToken)> body;
  int drawCount = 0;

  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override {
    ++drawCount;
    if (log) log->push_back(label + ":" + std::to_string(updateFlag));
    if (body) return body(*this, updateFlag, std::move(cancelToken));
    return plat::Task<>::CompletedTask();
  }
};

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) { failures.push_back(e); });
  }
  void TearDown() override { plat::SetUnobservedExceptionHandler(previousHandler_); }

  /// A view on a new UI object, with an optional parent view set before its creation step.
  std::shared_ptr<RecordingView> MakeView(const std::string& label, const std::shared_ptr<ViewBase>& parent = nullptr) {
    auto object = plat::GameObject::CreateUI(label);
    object->SetActive(false);
    auto view = object->AddComponent<RecordingView>();
    view->label = label;
    view->log = &log;
    view->SetParentView(parent);
    object->SetActive(true);
    return view;
  }

  /// One frame, then the updater's pass, as the post-tick entry point runs it.
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }

  plat::Engine engine;
  std::shared_ptr<ViewUpdater> updater = std::make_shared<ViewUpdater>();
  KivView facade{updater};
  DrawLog log;
  std::vector<std::exception_ptr> failures;

 private:
  plat::UnobservedExceptionHandler previousHandler_;
};

}  // namespace kiv::test
