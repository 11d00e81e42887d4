#include "platform/engine/GC.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_GC_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLAT_GC_SANITIZER_ALLOCATOR 1
#endif

#if defined(PLAT_GC_SANITIZER_ALLOCATOR)
// The sanitizer's allocator stands in for malloc: it returns its own free memory.
extern "C" void __sanitizer_purge_allocator();
#elif __has_include(<malloc.h>)
#include <malloc.h>  // defines __GLIBC__ on glibc, whose malloc_trim gives the pages back
#endif

namespace plat {

void GC::Collect() {
#if defined(PLAT_GC_SANITIZER_ALLOCATOR)
  __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace plat
