// Writes the master-data fixtures: each document as JSON and as MessagePack (the
// encoding the build's asset tool uses: maps keyed by member names), into the folder given.
import { encode } from "@msgpack/msgpack";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const out = process.argv[2];
mkdirSync(out, { recursive: true });

const flags = (extra) => ({
  DataList: [
    { FlagId: "SampleFlag", StrageType: "ClientDevice", DefaultValue: false, Discription: "never read" },
    { FlagId: "CompleteSignInUp", StrageType: "Server", DefaultValue: true, Discription: "" },
    { FlagId: "DisplayGameStartTips", StrageType: "ClientDevice", DefaultValue: true, Discription: "\u91e3\u308a" },
    ...extra,
  ],
});

const documents = {
  "Local/GameMasterData": {
    AppTitle: "Nerolu", TermsOfUseContent: "terms", PrivacyPolicyContent: "privacy", CreditsContent: "credits",
    XUrl: "https://x.test/nerolu", DiscordUrl: "", TermsOfUseUrl: "https://nerolu.test/terms",
    UserPrivacyUrl: "https://nerolu.test/privacy", Copyright: "\u00a9 Nerolu", Unused: [1, 2, 3],
  },
  "Remote/GameMasterData": { AppTitle: "Nerolu remote", Copyright: null },
  "Local/FlagMasterDataTable": flags([]),
  "Remote/FlagMasterDataTable": flags([
    { FlagId: "WalletSwapApprove", StrageType: "Server", DefaultValue: false, Discription: "new in a later asset" },
  ]),
  "Local/TipsMasterDataTable": {
    DataList: [
      { Id: 1, LocalizeStringId: "Tips_001", AssetName: "tips_cast" },
      { Id: -7, LocalizeStringId: "Tips_negative", AssetName: "tips_reel" },
      { Id: 2147483647, LocalizeStringId: "Tips_max", AssetName: "tips_max" },
    ],
  },
  "Duplicate/FlagMasterDataTable": {
    DataList: [
      { FlagId: "SampleFlag", StrageType: "Server", DefaultValue: false },
      { FlagId: "SampleFlag", StrageType: "Server", DefaultValue: true },
    ],
  },
  "Duplicate/TipsMasterDataTable": { DataList: [{ Id: 3 }, { Id: 3 }] },
};

for (const [name, document] of Object.entries(documents)) {
  mkdirSync(join(out, name, ".."), { recursive: true });
  writeFileSync(join(out, name + ".json"), JSON.stringify(document));
  writeFileSync(join(out, name + ".msgpack"), encode(document));
}
