#pragma once
// DataModelConst: the folder words of master-data asset addresses: assets inside the
// application sit under a "Local" folder, their downloaded replacements under "Remote".

#include <string_view>

namespace kiv {

struct DataModelConst {
  static constexpr std::string_view Remote = "Remote";
  static constexpr std::string_view Local = "Local";
};

}  // namespace kiv
