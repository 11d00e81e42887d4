#pragma once
// GameMasterData: the game-wide texts and links of the master data; MasterBuildData: the
// build record of the text asset "ProjectBuildData" as the master data reads it (the
// application keeps its own, nerolu::BuildData of game/app/env). Both are read from
// their JSON member names (or, GameMasterData, from the MessagePack map of the same names).

#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelBase.h"

namespace nerolu {

struct GameMasterData : kiv::JsonDataModel<GameMasterData> {
  std::string AppTitle;
  std::string TermsOfUseContent;
  std::string PrivacyPolicyContent;
  std::string CreditsContent;
  std::string XUrl;        // community links; empty: the application opens its fixed link
  std::string DiscordUrl;
  std::string TermsOfUseUrl;
  std::string UserPrivacyUrl;
  std::string Copyright;

  friend void to_json(nlohmann::json& j, const GameMasterData& d);
  friend void from_json(const nlohmann::json& j, GameMasterData& d);
};

struct MasterBuildData : kiv::JsonDataModel<MasterBuildData> {
  std::string AppVersion;  // the inner client version sent to the game server
  std::string BundleNo;
  std::string StoreVersion;

  friend void to_json(nlohmann::json& j, const MasterBuildData& d);
  friend void from_json(const nlohmann::json& j, MasterBuildData& d);
};

}  // namespace nerolu
