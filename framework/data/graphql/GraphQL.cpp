#include "framework/data/graphql/GraphQL.h"

#include "platform/engine/Application.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/time/DateTime.h"

namespace kiv {

plat::Task<bool> GraphQL::StopQuery(const std::string& /*id*/) { return plat::Task<bool>::FromResult(false); }

void GraphQL::LogException(const std::exception& failure) {
  Exception = failure.what();
  Timestamp = plat::FormatDateTime(plat::DateTime::Now(), "G");
  if (LogExceptions) plat::Debug::LogError(Exception);
}

}  // namespace kiv
