// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

import {ERC20} from "@openzeppelin/contracts/token/ERC20/ERC20.sol";
import {ERC721} from "@openzeppelin/contracts/token/ERC721/ERC721.sol";
import {ERC721Enumerable} from "@openzeppelin/contracts/token/ERC721/extensions/ERC721Enumerable.sol";

/// The game's fungible token: an 18-decimal ERC-20 whose deposits move the amount to the
/// server's address and record the player's user id.
contract GameToken is ERC20 {
    address public immutable server;
    event TransferToServer(address indexed from, uint256 amount, uint256 userId);

    constructor(uint256 supply, address server_) ERC20("Game Token", "GT") {
        server = server_;
        _mint(msg.sender, supply);
    }

    function transferToServer(uint256 amount, uint256 userId) external returns (bool) {
        _transfer(msg.sender, server, amount);
        emit TransferToServer(msg.sender, amount, userId);
        return true;
    }
}

/// The game's NFT: tokens 1..count start with the deployer; deposits move a token to the
/// server's address; tokensOfOwner lists an owner's ids.
contract GameNft is ERC721Enumerable {
    address public immutable server;
    event TransferToServer(address indexed from, uint256 tokenId, uint256 userId);

    constructor(uint256 count, address server_) ERC721("Game Nft", "GNFT") {
        server = server_;
        for (uint256 id = 1; id <= count; ++id) _mint(msg.sender, id);
    }

    function tokensOfOwner(address owner) external view returns (uint256[] memory ids) {
        uint256 n = balanceOf(owner);
        ids = new uint256[](n);
        for (uint256 i = 0; i < n; ++i) ids[i] = tokenOfOwnerByIndex(owner, i);
    }

    function transferToServer(uint256 tokenId, uint256 userId) external payable {
        _transfer(msg.sender, server, tokenId);
        emit TransferToServer(msg.sender, tokenId, userId);
    }
}

/// The game's native-coin deposit: keeps the value and records the player's user id. It
/// is no token: it has no decimals() (the native coin's are the chain's).
contract GameNative {
    event TransferToServer(address indexed from, uint256 value, uint256 userId);

    function transferToServer(uint256 userId) external payable returns (bool) {
        emit TransferToServer(msg.sender, msg.value, userId);
        return true;
    }
}
