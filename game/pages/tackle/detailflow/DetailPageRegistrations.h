#pragma once
// DetailPageRegistrations: the template component types of the three detail pages with
// listing flows (tackle, tackle box, other item): their views, their scopes and the
// tackle page's check-list row.

namespace nerolu {

class DetailPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
