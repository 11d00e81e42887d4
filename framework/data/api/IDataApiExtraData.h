#pragma once
// IDataApiExtraData: the per-call options of a data API. The caller owns the object (held
// through a shared pointer); a data API may read and change it during its run.

namespace kiv {

class IDataApiExtraData {
 public:
  virtual ~IDataApiExtraData() = default;

  /// When true, the data API finishes with Success without decoding or storing a result.
  [[nodiscard]] virtual bool IsSkipParse() const = 0;
  virtual void SetIsSkipParse(bool value) = 0;
  /// When true, the executor neither opens nor closes the loading overlay for the call.
  [[nodiscard]] virtual bool IsDisableLoading() const = 0;
  virtual void SetIsDisableLoading(bool value) = 0;
};

}  // namespace kiv
