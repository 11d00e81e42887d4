#pragma once
// GC: the engine's full collection. Memory here is freed with its owners, so there is
// nothing to collect; what a collection does for the process is to give the memory that
// is no longer in use back to the system. Collect asks the allocator to return the free
// pages it holds (the heap's free chunks and each thread arena's), which keeps the
// resident size to what the client really uses after a page or a scene has gone.

namespace plat {

class GC {
 public:
  /// Returns the allocator's free pages to the system. Costs a walk of the free lists:
  /// for the points where a collection belongs (a page closed, a reboot, low memory).
  static void Collect();
};

}  // namespace plat
