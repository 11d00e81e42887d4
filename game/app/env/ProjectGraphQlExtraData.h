#pragma once
// ProjectGraphQlExtraData: the game's per-request options of a GraphQL data API. A request
// that sets IsServerErrorCommonDisable gets a generic "APP_" error of the game server back
// as data (IsServerErrorCommon and the server's ErrorMessage, the reply's data not parsed)
// instead of the request being aborted.

#include <string>

#include "framework/data/graphql/GraphQLExtraData.h"

namespace nerolu {

class ProjectGraphQlExtraData : public kiv::GraphQLExtraData {
 public:
  /// Set by the caller: hand a generic error back instead of aborting.
  bool IsServerErrorCommonDisable = false;
  /// Set by the check: a generic error was handed back.
  bool IsServerErrorCommon = false;
  /// Set by the check: the server's text of that error.
  std::string ErrorMessage;
};

}  // namespace nerolu
