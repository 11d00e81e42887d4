// Compiles the test contracts with solc for Shanghai (the newest fork the local chain
// runs) and writes their ABIs and bytecode as one JSON file: node compile-contracts.mjs OUT
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const solc = require("solc");
const here = path.dirname(fileURLToPath(import.meta.url));
// Each contract with the file it is in.
const files = { TestToken: "TestToken", TestNft: "TestNft", GameToken: "GameContracts", GameNft: "GameContracts", GameNative: "GameContracts", SwapToken: "SwapToken", TestBridge: "TestBridge", TestPay: "TestPay" };
const names = Object.keys(files);
const sources = {};
for (const file of new Set(Object.values(files))) sources[`${file}.sol`] = { content: fs.readFileSync(path.join(here, "contracts", `${file}.sol`), "utf8") };
const input = {
  language: "Solidity",
  sources,
  settings: { evmVersion: "shanghai", optimizer: { enabled: true, runs: 200 }, outputSelection: { "*": { "*": ["abi", "evm.bytecode.object"] } } },
};
const findImports = (p) => {
  try {
    return { contents: fs.readFileSync(require.resolve(p), "utf8") };
  } catch (e) {
    return { error: `not found: ${p}` };
  }
};
const output = JSON.parse(solc.compile(JSON.stringify(input), { import: findImports }));
const errors = (output.errors || []).filter((e) => e.severity === "error");
if (errors.length) {
  for (const e of errors) console.error(e.formattedMessage);
  process.exit(1);
}
const out = {};
for (const name of names) {
  const c = output.contracts[`${files[name]}.sol`][name];
  out[name] = { abi: c.abi, bytecode: "0x" + c.evm.bytecode.object };
}
fs.mkdirSync(path.dirname(process.argv[2]), { recursive: true });
fs.writeFileSync(process.argv[2], JSON.stringify(out));
