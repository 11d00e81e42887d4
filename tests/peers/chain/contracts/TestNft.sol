// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

import {ERC721} from "@openzeppelin/contracts/token/ERC721/ERC721.sol";

/// An NFT contract whose tokens 1..count start with the deployer.
contract TestNft is ERC721 {
    constructor(uint256 count) ERC721("Test Nft", "TNFT") {
        for (uint256 id = 1; id <= count; ++id) _mint(msg.sender, id);
    }

    function _baseURI() internal pure override returns (string memory) {
        return "https://nft.example/meta/";
    }
}
