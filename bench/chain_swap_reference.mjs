// The reference figures of bench_chain_swap: ethers 6 making the same calls as the V3 tier
// search (the bought token's decimals, then getPool and, where a pool exists,
// quoteExactInputSingle for each of the four tiers, one request after another) on a local
// chain with the same swap deployment (tests/peers/chain/deploy-swaps.mjs).
//
//   node bench/chain_swap_reference.mjs CONTRACTS_JSON
// CONTRACTS_JSON: the compiled test contracts (build/<preset>/.../contracts.json).
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const peerDir = path.join(here, "..", "tests", "peers", "chain");
const require = createRequire(path.join(peerDir, "package.json"));
const ganache = require("ganache");
const { ethers } = require("ethers");
const { deploySwaps } = await import(pathToFileURL(path.join(peerDir, "deploy-swaps.mjs")).href);

const PHRASE = "test test test test test test test test test test test junk";
const contracts = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const server = ganache.server({
  logging: { quiet: true },
  wallet: { mnemonic: PHRASE, totalAccounts: 3, defaultBalance: 1000 },
  chain: { chainId: 1337, hardfork: "shanghai" },
  miner: { instamine: "eager" },
});
await server.listen(0, "127.0.0.1");
const url = `http://127.0.0.1:${server.address().port}`;
const provider = new ethers.JsonRpcProvider(url, 1337, { staticNetwork: true, polling: false, batchMaxCount: 1, cacheTimeout: -1 });
provider.pollingInterval = 20;
const deployer = ethers.HDNodeWallet.fromPhrase(PHRASE, undefined, "m/44'/60'/0'/0/0").connect(provider);
const token = await (await new ethers.ContractFactory(contracts.TestToken.abi, contracts.TestToken.bytecode, deployer).deploy(1000000000000n)).waitForDeployment();
const swaps = await deploySwaps(deployer, contracts, await token.getAddress());

let requests = 0;
const send = provider.send.bind(provider);
provider.send = (method, params) => {
  ++requests;
  return send(method, params);
};
const erc20 = new ethers.Contract(swaps.tka, ["function decimals() view returns (uint8)"], provider);
const factory = new ethers.Contract(swaps.v3Factory, ["function getPool(address,address,uint24) view returns (address)"], provider);
const quoter = new ethers.Contract(swaps.quoter, [
  "function quoteExactInputSingle((address tokenIn,address tokenOut,uint256 amountIn,uint24 fee,uint160 sqrtPriceLimitX96)) returns (uint256,uint160,uint32,uint256)",
], provider);
const [t0, t1] = swaps.weth.toLowerCase() < swaps.tka.toLowerCase() ? [swaps.weth, swaps.tka] : [swaps.tka, swaps.weth];
const amountIn = 10n ** 18n;
const search = async () => {
  await erc20.decimals();
  let best = 0n;
  for (const fee of [100, 500, 3000, 10000]) {
    const pool = await factory.getPool(t0, t1, fee);
    if (pool === ethers.ZeroAddress) continue;
    const [out] = await quoter.quoteExactInputSingle.staticCall({ tokenIn: swaps.weth, tokenOut: swaps.tka, amountIn, fee, sqrtPriceLimitX96: 0 });
    if (out > best) best = out;
  }
  return best;
};
for (let i = 0; i < 5; ++i) await search();
requests = 0;
const runs = 50;
const start = process.hrtime.bigint();
for (let i = 0; i < runs; ++i) await search();
const ms = Number(process.hrtime.bigint() - start) / 1e6 / runs;
console.log(`V3TierSearchOfAQuote ${ms.toFixed(2).padStart(10)} ms  requests=${(requests / runs).toFixed(0)}  (${runs} runs)`);
await server.close();
process.exit(0);
