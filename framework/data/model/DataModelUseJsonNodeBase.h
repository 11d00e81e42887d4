#pragma once
// DataModelUseJsonNodeBase: a data model that keeps a parsed JSON value (the raw reply)
// instead of typed fields.

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelBase.h"

namespace kiv {

class DataModelUseJsonNodeBase : public DataModelBase {
 public:
  DataModelUseJsonNodeBase() = default;
  /// Keeps `jsonNode`.
  explicit DataModelUseJsonNodeBase(nlohmann::json jsonNode) : jsonNode_(std::move(jsonNode)) {}

  /// The kept JSON value (null when none was given).
  [[nodiscard]] const nlohmann::json& JsonNode() const noexcept { return jsonNode_; }

 protected:
  nlohmann::json jsonNode_;
};

}  // namespace kiv
