#pragma once
// MemorySettings: the memory controller's settings asset; it has no fields yet.

namespace kiv {

struct MemorySettings {};

}  // namespace kiv
