#pragma once
// UICommunityJoinDialogDisplayMode: which layout the community join dialog builds: the list
// of communities to pick from (Default), or one community the caller chose, joined directly
// (DirectJoin) or after leaving the current one (LeaveAndJoin).

#include <cstdint>

namespace nerolu {

enum class UICommunityJoinDialogDisplayMode : std::int32_t {
  Default = 0,
  DirectJoin = 1,
  LeaveAndJoin = 2,
};

}  // namespace nerolu
