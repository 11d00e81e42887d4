// The game's server-error check over arbitrary MessagePack replies, as the sender hands
// them over: with and without the opt-out of generic errors, then the classification of
// whatever the check aborted with. The check either returns, or aborts with the server's
// code as a KivException; anything else (a crash, a sanitizer report, any other escaping
// exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/util/KivException.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::Engine engine;  // log lines go to the engine, not to the terminal
  static nerolu::EnvUtil env(nerolu::EnvUtil::Services{});
  std::string error;
  auto decoded = kiv::GraphQLMessagePackResult::TryDecode(std::span<const std::uint8_t>(data, size), error);
  if (!decoded) return 0;
  auto reply = std::make_shared<kiv::MessagePackData>(
      "fuzz", kiv::MessageType::GQL_DATA, std::make_shared<kiv::GraphQLMessagePackResult>(std::move(*decoded)), nullptr,
      std::vector<std::uint8_t>(data, data + size));
  for (const bool optOut : {false, true}) {
    auto extra = std::make_shared<nerolu::ProjectGraphQlExtraData>();
    extra->IsServerErrorCommonDisable = optOut;
    try {
      (void)nerolu::EnvUtil::CheckServerError(reply, false, extra);
    } catch (const kiv::KivException& e) {
      auto task = nerolu::EnvUtil::CheckExceptionAsync(e.what(), {});
      engine.RunUntilComplete(task);
    }
  }
  return 0;
}
