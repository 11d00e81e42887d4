// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

/// The game's payment contract for the tests: pays a request that the game server signed.
/// The server signs keccak256(abi.encode(chainid, this contract, payer, paymentId, amount,
/// seller, share, shareTo, eventId, deadline)); the contract checks that signature with
/// ecrecover, the value and the deadline, pays each payment once and moves the amount to
/// the seller (the share to shareTo).
contract TestPay {
    address public immutable signer;
    mapping(uint256 => bool) public paid;

    event Paid(uint256 indexed paymentId, address indexed payer, uint256 amount, uint256 eventId);

    constructor(address signer_) {
        signer = signer_;
    }

    function pay(uint256 paymentId, uint256 amount, address seller, uint256 share, address shareTo, uint256 eventId,
                 uint256 deadline, uint8 v, bytes32 r, bytes32 s) external payable returns (bool) {
        require(msg.value == amount, "wrong value");
        require(block.timestamp <= deadline, "expired");
        require(!paid[paymentId], "paid already");
        bytes32 digest = keccak256(abi.encode(block.chainid, address(this), msg.sender, paymentId, amount, seller, share,
                                              shareTo, eventId, deadline));
        require(ecrecover(digest, v, r, s) == signer, "not signed by the server");
        paid[paymentId] = true;
        payable(seller).transfer(amount - share);
        if (share > 0) payable(shareTo).transfer(share);
        emit Paid(paymentId, msg.sender, amount, eventId);
        return true;
    }
}
