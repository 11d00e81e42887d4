// The local chain of the chain client's tests and its independent reference.
//
//   node chain-peer.mjs CONTRACTS_JSON [swaps]
//
// Starts a local EVM chain (Shanghai, chain id 1337, instant mining) on an ephemeral
// loopback port with the accounts of the test phrase, deploys the test token and NFT
// from the deployer (account 0), and prints one JSON line: {"url", "chainId", "token",
// "nft", "accounts", "game"} ("game": the game's token, NFT and native-deposit contracts
// with their ABIs, and the payment contract "pay" with "payAbi" and its "paySigner"); with "swaps", the Uniswap contracts, pools and the test bridge of
// deploy-swaps.mjs as well, their addresses under "swaps". The game's contracts are
// deployed before the swap contracts, so their addresses do not depend on the mode.
// Then it answers one JSON request per line of standard input with
// one JSON line, using ethers as the reference:
//   {"op":"decode","raw":HEX}                      the transaction's fields and its recovered sender
//   {"op":"encode","signature":SIG,"args":[...]}   Interface.encodeFunctionData
//   {"op":"wallet","phrase":TEXT[,"index":N]}      HDNodeWallet.fromPhrase (m/44'/60'/0'/0/N, N 0 unless given)
//   {"op":"phrase","entropy":HEX}                  Mnemonic.entropyToPhrase: the phrase of 16 to 32 bytes of entropy
//   {"op":"fund","to":ADDR,"native":WEI,"tokens":[{"token":ADDR,"amount":N}]}  sends the
//       native coin and ERC-20 tokens (base units) from the deployer, mined; {"hashes": [...]}
//   {"op":"sign","key":HEX,"tx":{...}}             Wallet.signTransaction
//   {"op":"decodeCall","signature":SIG,"data":HEX}  Interface.decodeFunctionData, as texts
//   {"op":"call","to":ADDR,"signature":SIG,"args":[...]}  a read-only call of
//       "name(types) returns (types)" at the latest block; its results as decimal texts
//   {"op":"address","text":TEXT}                   getAddress: the checksummed address, or an error
//   {"op":"recover","types":[...],"values":[...],"v":N,"r":HEX,"s":HEX}  the signer of
//       keccak256(abi.encode(types, values)) (recoverAddress)
//   {"op":"balance","address":ADDR}                the native balance in wei and the transaction count
//       at the latest block, as texts: {"balance", "nonce"}
//   {"op":"sent","address":ADDR,"fromNonce":N}    the address's transactions of nonce N and up, mined
//       by the latest block, in nonce order, each with its receipt (eth_getTransactionReceipt):
//       {"transactions": [{"hash", "nonce", "to", "value", "status", "transfers": [{"token",
//       "from", "to", "value"}]}]}, the transfers being the receipt's ERC-20 Transfer logs
//   {"op":"nativePool","token":ADDR,"tokenAmount":N,"nativeAmount":N,"fee":F}  (with "swaps")
//       a V3 pool of the token and wrapped native coin at fee F (3000: 0.3 %), created and
//       priced by the amounts given (base units), with a full-range position of both from
//       the deployer; {"pool": ADDR}
// It exits when standard input closes or on SIGTERM or SIGINT, closing the chain once.
import fs from "node:fs";
import readline from "node:readline";
import ganache from "ganache";
import { ethers } from "ethers";
import { deploySwaps } from "./deploy-swaps.mjs";

export const PHRASE = "test test test test test test test test test test test junk";
// The local game server's payment-signing key (LocalGameServer's, tests only).
const PAY_SIGNER_KEY = "0x8b3a350cf5c34c9194ca85829a2df0ec3153be0318b5e2d3348e872092edffba";

const contracts = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const server = ganache.server({
  logging: { quiet: true },
  wallet: { mnemonic: PHRASE, totalAccounts: 3, defaultBalance: 1000 },
  chain: { chainId: 1337, hardfork: "shanghai" },
  miner: { instamine: "eager" },
});
await server.listen(0, "127.0.0.1");
const url = `http://127.0.0.1:${server.address().port}`;
// No cache: the provider would answer a repeat of the same call within 250 ms from its
// cache, so a balance read again at once would miss the payment mined between the reads.
const provider = new ethers.JsonRpcProvider(url, 1337, { staticNetwork: true, polling: false, batchMaxCount: 1,
                                                         cacheTimeout: -1 });
// Deployments are mined at once: look for their receipts often.
provider.pollingInterval = 20;
const deployer = ethers.HDNodeWallet.fromPhrase(PHRASE, undefined, "m/44'/60'/0'/0/0").connect(provider);
// Nonces are counted here: the provider's count can lag one deployment behind.
let nextNonce = await provider.getTransactionCount(deployer.address, "latest");
const deploy = async (name, ...args) => {
  const factory = new ethers.ContractFactory(contracts[name].abi, contracts[name].bytecode, deployer);
  const contract = await factory.deploy(...args, { nonce: nextNonce++ });
  await contract.waitForDeployment();
  return await contract.getAddress();
};
const token = await deploy("TestToken", 1000000000000n);
const nft = await deploy("TestNft", 3n);
const accounts = [];
for (let i = 0; i < 3; ++i) accounts.push(ethers.HDNodeWallet.fromPhrase(PHRASE, undefined, `m/44'/60'/0'/0/${i}`).address);
// The game's contracts; deposits go to account 2, the game server's.
const game = {
  token: await deploy("GameToken", 5000n * 10n ** 18n, accounts[2]),
  nft: await deploy("GameNft", 3n, accounts[2]),
  native: await deploy("GameNative"),
  tokenAbi: JSON.stringify(contracts.GameToken.abi),
  nftAbi: JSON.stringify(contracts.GameNft.abi),
  nativeAbi: JSON.stringify(contracts.GameNative.abi),
};
// The shop's payment contract, checking the game server's signature (its key below).
game.pay = await deploy("TestPay", new ethers.Wallet(PAY_SIGNER_KEY).address);
game.payAbi = JSON.stringify(contracts.TestPay.abi);
game.paySigner = new ethers.Wallet(PAY_SIGNER_KEY).address;
const swaps = process.argv[3] === "swaps" ? await deploySwaps(deployer, contracts, token) : undefined;
process.stdout.write(JSON.stringify({ url, chainId: 1337, token, nft, accounts, game, swaps }) + "\n");

// ERC-20 Transfer(address indexed, address indexed, uint256): three topics (an ERC-721
// Transfer indexes its token id as a fourth).
const TRANSFER_TOPIC = ethers.id("Transfer(address,address,uint256)");
const nativePool = async (token, tokenAmount, nativeAmount, fee) => {
  if (!swaps) throw new Error("the chain was started without the swap contracts");
  let nonce = Number(await provider.send("eth_getTransactionCount", [deployer.address, "pending"]));
  const send = async (contract, name, args, overrides = {}) =>
    (await contract.getFunction(name)(...args, { nonce: nonce++, gasLimit: 6000000, ...overrides })).wait();
  const weth = new ethers.Contract(swaps.weth, ["function deposit() payable", "function approve(address,uint256) returns (bool)"], deployer);
  const erc20 = new ethers.Contract(token, ["function approve(address,uint256) returns (bool)"], deployer);
  const npm = new ethers.Contract(swaps.positionManager, [
    "function createAndInitializePoolIfNecessary(address,address,uint24,uint160) payable returns (address)",
    "function mint((address,address,uint24,int24,int24,uint256,uint256,uint256,uint256,address,uint256)) payable " +
      "returns (uint256,uint128,uint256,uint256)",
  ], deployer);
  const factory = new ethers.Contract(swaps.v3Factory, ["function getPool(address,address,uint24) view returns (address)"], provider);
  await send(weth, "deposit", [], { value: nativeAmount });
  await send(weth, "approve", [swaps.positionManager, nativeAmount]);
  await send(erc20, "approve", [swaps.positionManager, tokenAmount]);
  const wethFirst = BigInt(swaps.weth) < BigInt(token);
  const [t0, t1, a0, a1] = wethFirst ? [swaps.weth, token, nativeAmount, tokenAmount] : [token, swaps.weth, tokenAmount, nativeAmount];
  let sqrtPrice = 0n;
  {
    const n = (a1 << 192n) / a0;
    let x = n, y = (x + 1n) / 2n;
    while (y < x) { x = y; y = (x + n / x) / 2n; }
    sqrtPrice = x;
  }
  await send(npm, "createAndInitializePoolIfNecessary", [t0, t1, fee, sqrtPrice]);
  const spacing = { 500: 10n, 3000: 60n, 10000: 200n }[fee];
  const top = (887272n / spacing) * spacing;
  await send(npm, "mint", [[t0, t1, fee, -top, top, a0, a1, 0, 0, deployer.address, 2n ** 40n]]);
  return { pool: await factory.getPool(t0, t1, fee) };
};
// A new account's funds from the deployer, one mined transaction at a time.
const fund = async (to, native, tokens) => {
  let nonce = Number(await provider.send("eth_getTransactionCount", [deployer.address, "pending"]));
  const hashes = [];
  if (native > 0n) {
    const tx = await deployer.sendTransaction({ to, value: native, nonce: nonce++ });
    hashes.push((await tx.wait()).hash);
  }
  for (const { token, amount } of tokens) {
    const erc20 = new ethers.Contract(token, ["function transfer(address,uint256) returns (bool)"], deployer);
    const tx = await erc20.transfer(to, BigInt(amount), { nonce: nonce++ });
    hashes.push((await tx.wait()).hash);
  }
  return { hashes };
};
const sentTransactions = async (address, fromNonce) => {
  // the node's own count: the provider's cached block number may lag the latest mined
  const latest = Number(await provider.send("eth_blockNumber", []));
  const found = [];
  for (let number = 0; number <= latest; ++number) {
    const block = await provider.getBlock(number, true);
    for (const tx of block.prefetchedTransactions)
      if (tx.from === address && tx.nonce >= fromNonce) found.push(tx);
  }
  found.sort((a, b) => a.nonce - b.nonce);
  const transactions = [];
  for (const tx of found) {
    const receipt = await provider.getTransactionReceipt(tx.hash);
    const transfers = receipt.logs
      .filter((log) => log.topics.length === 3 && log.topics[0] === TRANSFER_TOPIC)
      .map((log) => ({
        token: log.address,
        from: ethers.getAddress(ethers.dataSlice(log.topics[1], 12)),
        to: ethers.getAddress(ethers.dataSlice(log.topics[2], 12)),
        value: BigInt(log.data).toString(),
      }));
    transactions.push({ hash: tx.hash, nonce: tx.nonce, to: tx.to, value: tx.value.toString(), status: receipt.status, transfers });
  }
  return { transactions };
};
const quantity = (v) => (v === null || v === undefined ? null : v.toString());
const handle = (request) => {
  switch (request.op) {
    case "decode": {
      const tx = ethers.Transaction.from(request.raw);
      return {
        type: tx.type, chainId: quantity(tx.chainId), nonce: tx.nonce, to: tx.to, from: tx.from,
        value: quantity(tx.value), gasLimit: quantity(tx.gasLimit), gasPrice: quantity(tx.gasPrice),
        maxFeePerGas: quantity(tx.maxFeePerGas), maxPriorityFeePerGas: quantity(tx.maxPriorityFeePerGas),
        data: tx.data, hash: tx.hash,
      };
    }
    case "encode": {
      const iface = new ethers.Interface([`function ${request.signature}`]);
      const name = request.signature.slice(0, request.signature.indexOf("("));
      return { data: iface.encodeFunctionData(name, request.args) };
    }
    case "wallet": {
      const wallet = ethers.HDNodeWallet.fromPhrase(request.phrase, undefined, `m/44'/60'/0'/0/${Number(request.index || 0)}`);
      return { address: wallet.address, privateKey: wallet.privateKey };
    }
    case "phrase":
      return { phrase: ethers.Mnemonic.entropyToPhrase(request.entropy) };
    case "fund":
      return fund(ethers.getAddress(request.to), BigInt(request.native || 0), request.tokens || []);
    case "sign": {
      const wallet = new ethers.Wallet(request.key);
      return wallet.signTransaction(request.tx).then((raw) => ({ raw }));
    }
    case "call": {
      const contract = new ethers.Contract(request.to, [`function ${request.signature}`], provider);
      const name = request.signature.slice(0, request.signature.indexOf("("));
      const text = (v) => (Array.isArray(v) ? [...v].map(text) : typeof v === "bigint" ? v.toString() : v);
      return contract.getFunction(name).staticCallResult(...request.args).then((r) => ({ result: text([...r]) }));
    }
    case "decodeCall": {
      const iface = new ethers.Interface([`function ${request.signature}`]);
      const name = request.signature.slice(0, request.signature.indexOf("("));
      const text = (v) => (Array.isArray(v) ? [...v].map(text) : typeof v === "bigint" ? v.toString() : v);
      return { args: text([...iface.decodeFunctionData(name, request.data)]) };
    }
    case "address":
      return { address: ethers.getAddress(request.text) };
    case "recover": {
      const digest = ethers.keccak256(ethers.AbiCoder.defaultAbiCoder().encode(request.types, request.values));
      return { signer: ethers.recoverAddress(digest, { v: request.v, r: request.r, s: request.s }) };
    }
    case "balance":
      return Promise.all([provider.getBalance(request.address), provider.getTransactionCount(request.address, "latest")])
        .then(([wei, nonce]) => ({ balance: wei.toString(), nonce: nonce.toString() }));
    case "nativePool":
      return nativePool(ethers.getAddress(request.token), BigInt(request.tokenAmount), BigInt(request.nativeAmount),
                        Number(request.fee || 3000));
    case "sent":
      return sentTransactions(ethers.getAddress(request.address), Number(request.fromNonce || 0));
    default:
      return { error: `unknown op ${request.op}` };
  }
};
const lines = readline.createInterface({ input: process.stdin });
lines.on("line", async (line) => {
  let reply;
  try {
    reply = await handle(JSON.parse(line));
  } catch (e) {
    reply = { error: String(e && e.message ? e.message : e) };
  }
  process.stdout.write(JSON.stringify(reply) + "\n");
});
// Standard input's end, SIGTERM and SIGINT may all come (a run script's stop signals the
// chain, then closes its input as it exits): the server is closed by the first alone.
let stopping = null;
const stop = () => {
  stopping ??= server.close().then(
    () => process.exit(0),
    (e) => {
      process.stderr.write(`the chain did not close: ${e && e.message ? e.message : e}\n`);
      process.exit(1);
    });
  return stopping;
};
lines.on("close", stop);
process.on("SIGTERM", stop);
process.on("SIGINT", stop);
