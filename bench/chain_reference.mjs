// The reference figures of bench_chain: the same four jobs done by ethers 6
// (the chain peer's locked packages, tests/peers/chain/node_modules, installed by
// scripts/setup.sh), each timed over a fixed wall-clock budget after a warm-up.
//
//   node bench/chain_reference.mjs
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "..", "tests", "peers", "chain", "package.json"));
const { HDNodeWallet, Wallet, Interface, keccak256 } = require("ethers");

const PHRASE = "test test test test test test test test test test test junk";

async function measure(name, work, seconds = 2) {
  for (let i = 0; i < 20; ++i) await work();
  let runs = 0;
  const start = process.hrtime.bigint();
  const budget = BigInt(Math.round(seconds * 1e9));
  while (process.hrtime.bigint() - start < budget) {
    await work();
    ++runs;
  }
  const ns = Number(process.hrtime.bigint() - start) / runs;
  const shown = ns >= 1000 ? `${(ns / 1000).toFixed(1)} us` : `${ns.toFixed(0)} ns`;
  console.log(`${name.padEnd(24)} ${shown.padStart(12)}  (${runs} runs)`);
}

const wallet = new Wallet("0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");
const tx = {
  type: 2, chainId: 1337n, nonce: 42, maxFeePerGas: 2400000000n, maxPriorityFeePerGas: 2400000000n, gasLimit: 65000n,
  to: "0x5FbDB2315678afecb367f032d93F642f64180aa3", value: 10000000000000000n, data: "0x",
};
const data = new Uint8Array(64).map((_, i) => i);
const iface = new Interface(["function transfer(address to, uint256 value) returns (bool)"]);

await measure("PhraseToAccount", () => HDNodeWallet.fromPhrase(PHRASE, undefined, "m/44'/60'/0'/0/0").address);
await measure("SignTransaction", () => wallet.signTransaction(tx));
await measure("Keccak256Of64Bytes", () => keccak256(data));
await measure("AbiEncodeTransfer", () =>
  iface.encodeFunctionData("transfer", ["0x70997970C51812dc3A010C7d01b50e0d17dc79C8", 1500000000000000000n]));
