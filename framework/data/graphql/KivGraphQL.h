#pragma once
// KivGraphQL: the static facade of the GraphQL request sender. The container builds one
// instance with the sender, which it binds (weakly: the sender is a scene component) until
// Dispose or until another instance binds its own. Without a live sender (none bound, its
// object destroyed or the service disposed) SendRequestAsync answers a null response.
//
//   auto response = co_await KivGraphQL::SendRequestAsync(query, variables);

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/graphql/GraphQLRequestSender.h"
#include "platform/di/Container.h"

namespace kiv {

class KivGraphQL : public plat::IDisposable {
 public:
  /// Binds `sender` until Dispose.
  explicit KivGraphQL(const std::shared_ptr<GraphQLRequestSender>& sender);
  ~KivGraphQL() override;
  KivGraphQL(const KivGraphQL&) = delete;
  KivGraphQL& operator=(const KivGraphQL&) = delete;
  /// Unbinds the sender if this instance bound it.
  void Dispose() noexcept override;

  /// The sender's SendRequestAsync; a null response when no sender is bound.
  [[nodiscard]] static plat::Task<std::shared_ptr<GraphQLResponse>> SendRequestAsync(
      std::string query, nlohmann::ordered_json variables = nullptr, std::vector<Header> additionalHeaders = {},
      bool isEnableRetry = true, std::shared_ptr<IDataApiExtraData> extraData = nullptr,
      plat::CancellationToken token = {});

  /// "No error message" for no record; otherwise every "message" text of every error
  /// element that is a map, joined without separator (empty when there is none).
  [[nodiscard]] static std::string GetErrorMessage(const std::shared_ptr<const MessagePackData>& record);
  /// The bound sender while it lives, or null.
  [[nodiscard]] static std::shared_ptr<GraphQLRequestSender> GetGraphQlRequestSender();

 private:
  std::weak_ptr<GraphQLRequestSender> bound_;
};

}  // namespace kiv
