// SPDX-License-Identifier: MIT
pragma solidity ^0.8.20;

/// A bridge that records its deposits: who sent how much, with which gas limit and data.
contract TestBridge {
    struct Deposit {
        address sender;
        uint256 value;
        uint32 minGasLimit;
        bytes extraData;
    }

    Deposit[] public deposits;

    event ETHDepositInitiated(address indexed from, uint256 amount, uint32 minGasLimit, bytes extraData);

    function depositETH(uint32 minGasLimit, bytes calldata extraData) external payable {
        deposits.push(Deposit(msg.sender, msg.value, minGasLimit, extraData));
        emit ETHDepositInitiated(msg.sender, msg.value, minGasLimit, extraData);
    }

    function depositCount() external view returns (uint256) {
        return deposits.length;
    }
}
