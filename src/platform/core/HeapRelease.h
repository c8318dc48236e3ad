#pragma once
// HeapRelease: keeps a long run's resident memory to what it holds. A scene's building (its
// ground, its navigation mesh) runs on short-lived worker threads, and the C library would give
// each such thread a heap of its own which keeps the pages it frees (up to tens of megabytes
// each, after a large block): every pass through a big scene left a few more megabytes resident
// on whichever heaps its workers happened to use, although what the game held stayed the same.
// So the engine has every thread allocate from the one heap, and the scene change hands that
// heap's free pages back once the new scene is built.

#include <cstddef>

namespace drovan {

/// Makes threads started from now on allocate from the shared heap (the engine does it when
/// it is made, before any worker runs). Does nothing where the C library has no such setting.
void shareOneHeap();

/// Keeps the heap's free pages between frames instead of handing them back after every large
/// block is freed (the GL driver's draw buffers, tens of megabytes a frame in a big view): each
/// hand-back costs the next frame its page faults. The scene change still releases what is free
/// (releaseFreeHeap). A window does this when it opens; false where the C library has no such
/// setting.
bool keepHeapBetweenFrames();

/// Returns free heap pages to the system. True when the C library can do so (glibc); elsewhere
/// (and under the address sanitizer, which keeps its own heap) it does nothing, returning false.
bool releaseFreeHeap();

/// The process's resident memory in bytes, or 0 where the system does not tell.
size_t residentBytes();

}  // namespace drovan
