#pragma once
// NewApi<Api>(): a new data API owned through its IDataApi base. A test file that makes its
// operations this way never compiles an operation's destructor, and so none of its virtual
// members (the request coroutine of GraphQLRequestDataApi<T>, instantiated per result type):
// the protocol library, which defines the operations' constructors, has them. A file that
// makes twenty operations with std::make_shared compiles twenty request coroutines.

#include <memory>
#include <utility>

#include "framework/data/api/IDataApi.h"

namespace nerolu::test {

template <class Api>
std::shared_ptr<Api> NewApi() {
  Api* api = new Api();
  std::shared_ptr<kiv::IDataApi> owner(static_cast<kiv::IDataApi*>(api));
  return std::shared_ptr<Api>(std::move(owner), api);
}

}  // namespace nerolu::test
