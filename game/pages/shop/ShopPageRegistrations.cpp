#include "game/pages/shop/ShopPageRegistrations.h"

namespace nerolu {

void ShopPageRegistrations::RegisterComponents() {}

}  // namespace nerolu
