#pragma once
// DataApiExtraDataBase: IDataApiExtraData with its two options and nothing else; the base
// of the per-call options of every kind of data API (both options start false).
//
//   auto extra = std::make_shared<DataApiExtraDataBase>();
//   extra->SetIsDisableLoading(true);
//   api->SetExtraData(extra);

#include "framework/data/api/IDataApiExtraData.h"

namespace kiv {

class DataApiExtraDataBase : public IDataApiExtraData {
 public:
  [[nodiscard]] bool IsSkipParse() const override { return isSkipParse_; }
  void SetIsSkipParse(bool value) override { isSkipParse_ = value; }
  [[nodiscard]] bool IsDisableLoading() const override { return isDisableLoading_; }
  void SetIsDisableLoading(bool value) override { isDisableLoading_ = value; }

 private:
  bool isSkipParse_ = false;
  bool isDisableLoading_ = false;
};

}  // namespace kiv
