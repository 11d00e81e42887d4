#pragma once
// The test page's components for templates: its view and its scope, neither with fields
// of its own.

namespace nerolu {

class TestPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
