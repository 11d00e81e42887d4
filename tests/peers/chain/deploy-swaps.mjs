// Deploys the swap contracts of the chain client's tests on the local chain, from the
// published bytecode of the Uniswap packages (never recompiled: the routers, the quoter
// and the position manager hold the hash of the pair's and the pool's creation code,
// which the published pair and pool bytecode match), and fills the pools:
//   V2: WETH/TKA and TKA/TTK pairs.
//   V3: WETH/TKA at 0.05 % (shallow) and 0.3 % (deep), TKA/TTK at 0.3 %, and a
//       TTK/WETH pool at 1 % that is created but never priced (its quotes revert).
// Also a recording bridge (TestBridge). Liquidity comes from the deployer, which ends with
// no allowance left for either router. Returns the addresses.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { ethers } from "ethers";

const require = createRequire(import.meta.url);
const artifact = (p) => {
  const a = JSON.parse(fs.readFileSync(require.resolve(p), "utf8"));
  let bytecode = a.bytecode && typeof a.bytecode === "object" ? a.bytecode.object : a.bytecode;
  if (!bytecode && a.evm) bytecode = a.evm.bytecode.object;
  if (!bytecode.startsWith("0x")) bytecode = "0x" + bytecode;
  return { abi: a.abi, bytecode };
};

const Q96 = 1n << 96n;
const isqrt = (n) => {
  if (n < 2n) return n;
  let x = n, y = (x + 1n) / 2n;
  while (y < x) { x = y; y = (x + n / x) / 2n; }
  return x;
};

export async function deploySwaps(wallet, contracts, token) {
  // One nonce counter for the whole run, started from the node's own count (the
  // provider's cached count can lag behind a chain that mines each transaction at once).
  const start = Number(await wallet.provider.send("eth_getTransactionCount", [wallet.address, "pending"]));
  const deployer = new ethers.NonceManager(wallet);
  wallet.getNonce = async () => start;
  const deploy = async (a, ...args) => {
    const c = await new ethers.ContractFactory(a.abi, a.bytecode, deployer).deploy(...args);
    await c.waitForDeployment();
    return c;
  };
  const me = await deployer.getAddress();
  const far = 2n ** 40n;
  const weth = await deploy(artifact("@uniswap/v2-periphery/build/WETH9.json"));
  const tka = await deploy(contracts.SwapToken, "Token A", "TKA", 10n ** 30n);
  const ttk = new ethers.Contract(token, contracts.TestToken.abi, deployer);
  const v2Factory = await deploy(artifact("@uniswap/v2-core/build/UniswapV2Factory.json"), me);
  const v2Router = await deploy(artifact("@uniswap/v2-periphery/build/UniswapV2Router02.json"),
    await v2Factory.getAddress(), await weth.getAddress());
  const v3Factory = await deploy(artifact("@uniswap/v3-core/artifacts/contracts/UniswapV3Factory.sol/UniswapV3Factory.json"));
  const npm = await deploy(artifact("@uniswap/v3-periphery/artifacts/contracts/NonfungiblePositionManager.sol/NonfungiblePositionManager.json"),
    await v3Factory.getAddress(), await weth.getAddress(), ethers.ZeroAddress);
  const v3Router = await deploy(artifact("@uniswap/swap-router-contracts/artifacts/contracts/SwapRouter02.sol/SwapRouter02.json"),
    await v2Factory.getAddress(), await v3Factory.getAddress(), await npm.getAddress(), await weth.getAddress());
  const quoter = await deploy(artifact("@uniswap/swap-router-contracts/artifacts/contracts/lens/QuoterV2.sol/QuoterV2.json"),
    await v3Factory.getAddress(), await weth.getAddress());
  const bridge = await deploy(contracts.TestBridge);

  const wethAddress = await weth.getAddress();
  const tkaAddress = await tka.getAddress();
  await (await weth.deposit({ value: ethers.parseEther("300") })).wait();
  const spenders = [await v2Router.getAddress(), await npm.getAddress()];
  for (const t of [weth, tka, ttk]) for (const s of spenders) await (await t.approve(s, ethers.MaxUint256)).wait();

  // V2: 1 WETH = 2000 TKA; 1 TKA = 0.5 TTK (6 decimals).
  await (await v2Router.addLiquidity(wethAddress, tkaAddress, ethers.parseEther("50"), ethers.parseEther("100000"), 0, 0, me, far)).wait();
  await (await v2Router.addLiquidity(tkaAddress, token, ethers.parseEther("100000"), 50000n * 10n ** 6n, 0, 0, me, far)).wait();

  // V3: full-range positions; the price is the ratio of the amounts given.
  const spacing = { 500: 10n, 3000: 60n, 10000: 200n };
  const pool = async (a, b, fee, amountA, amountB) => {
    const [t0, t1, a0, a1] = BigInt(a) < BigInt(b) ? [a, b, amountA, amountB] : [b, a, amountB, amountA];
    const sqrtPrice = isqrt((a1 << 192n) / a0);
    // The node's gas estimates fall short for the pool's nested calls: a fixed limit.
    await (await npm.createAndInitializePoolIfNecessary(t0, t1, fee, sqrtPrice, { gasLimit: 6000000 })).wait();
    const top = (887272n / spacing[fee]) * spacing[fee];
    await (await npm.mint({ token0: t0, token1: t1, fee, tickLower: -top, tickUpper: top, amount0Desired: a0,
      amount1Desired: a1, amount0Min: 0, amount1Min: 0, recipient: me, deadline: far }, { gasLimit: 6000000 })).wait();
  };
  await pool(wethAddress, tkaAddress, 500, ethers.parseEther("1"), ethers.parseEther("2000"));
  await pool(wethAddress, tkaAddress, 3000, ethers.parseEther("100"), ethers.parseEther("200000"));
  await pool(tkaAddress, token, 3000, ethers.parseEther("100000"), 50000n * 10n ** 6n);
  await (await v3Factory.createPool(token, wethAddress, 10000, { gasLimit: 6000000 })).wait();

  for (const t of [weth, tka, ttk]) for (const s of spenders) await (await t.approve(s, 0)).wait();
  // A V2 pair writes its price accumulators only in a later second than its last update, so
  // a swap estimated within the liquidity's second and mined in the next needs more gas than
  // its estimate: the chain's clock moves a second on, and every later estimate and its block
  // agree.
  await wallet.provider.send("evm_increaseTime", [1]);
  await wallet.provider.send("evm_mine", []);
  return {
    weth: wethAddress, tka: tkaAddress, ttk: token,
    v2Factory: await v2Factory.getAddress(), v2Router: await v2Router.getAddress(),
    v3Factory: await v3Factory.getAddress(), v3Router: await v3Router.getAddress(),
    quoter: await quoter.getAddress(), positionManager: await npm.getAddress(), bridge: await bridge.getAddress(),
  };
}
