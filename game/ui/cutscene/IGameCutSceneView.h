#pragma once
// IGameCutSceneView: what the facade calls on a game cut scene besides the provider's play,
// and the note of each call (name and token) that the play sequence's checks read.

#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IGameCutSceneView {
 public:
  virtual ~IGameCutSceneView() = default;
  /// Fills the view from its view model and binds it; awaited before the play.
  virtual plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) = 0;
  /// One call the view saw: its name ("InitializeAsync", "Initialize", "PlayAsync",
  /// "EndPlayAsync") and token.
  struct Call {
    std::string name;
    plat::CancellationToken token;
  };
  [[nodiscard]] const std::vector<Call>& CallLog() const noexcept { return callLog_; }
  void ClearCallLog() noexcept { callLog_.clear(); }

 protected:
  void NoteCall(const char* name, const plat::CancellationToken& token) { callLog_.push_back(Call{name, token}); }

 private:
  std::vector<Call> callLog_;
};

}  // namespace nerolu
