#include "platform/core/HeapRelease.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace drovan {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature, hence the two
// tests.
[[maybe_unused]] constexpr bool kOwnHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
[[maybe_unused]] constexpr bool kOwnHeap = true;
#else
[[maybe_unused]] constexpr bool kOwnHeap = false;
#endif
#else
[[maybe_unused]] constexpr bool kOwnHeap = false;
#endif

}  // namespace

void shareOneHeap() {
#if defined(__GLIBC__)
  if (!kOwnHeap) mallopt(M_ARENA_MAX, 1);
#endif
}

bool keepHeapBetweenFrames() {
#if defined(__GLIBC__)
  if (kOwnHeap) return false;
  // Blocks up to 32 MiB come from the heap, not from fresh mappings of their own, and up to
  // 64 MiB of free heap top stays mapped.
  return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
#else
  return false;
#endif
}

bool releaseFreeHeap() {
#if defined(__GLIBC__)
  if (kOwnHeap) return false;
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}

size_t residentBytes() {
#if defined(__linux__)
  // The first two fields of statm are total and resident size in pages: 2560 resident pages of
  // 4096 bytes give 10485760 bytes.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long pages = 0, resident = 0;
  const bool read = std::fscanf(f, "%lu %lu", &pages, &resident) == 2;
  std::fclose(f);
  if (!read) return 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? static_cast<size_t>(resident) * static_cast<size_t>(pageSize) : 0;
#else
  return 0;
#endif
}

}  // namespace drovan
