#pragma once
// DataApiBase: the base of every data API: the extra data (shared with the caller, null
// until set) and the result state (Executing until a run sets it). Concrete data APIs
// implement ExecuteAsync and ExecuteDoNotRetryAsync, and Execute when they can finish
// without waiting.

#include <memory>

#include "framework/data/api/IDataApi.h"

namespace kiv {

class DataApiBase : public IDataApi {
 public:
  [[nodiscard]] std::shared_ptr<IDataApiExtraData> ExtraData() const override { return extraData_; }
  void SetExtraData(std::shared_ptr<IDataApiExtraData> extraData) override { extraData_ = std::move(extraData); }
  [[nodiscard]] DataApiResultType ResultType() const override { return resultType_; }
  void SetResultType(DataApiResultType resultType) override { resultType_ = resultType; }

  /// The synchronous form of the call; does nothing in the base.
  virtual void Execute() {}

 private:
  std::shared_ptr<IDataApiExtraData> extraData_;
  DataApiResultType resultType_ = DataApiResultType::Executing;
};

}  // namespace kiv
