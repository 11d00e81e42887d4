#pragma once
// The ranking pages' template components, registered by name for the page prefabs.

namespace nerolu {

class RankingPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
