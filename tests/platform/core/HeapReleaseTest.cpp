#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/HeapRelease.h"

namespace drovan {
namespace {

constexpr size_t kMiB = 1024 * 1024;

// A scene whose building works on threads, as the ground and navigation builds do: each
// worker takes a large scratch block and lets it go, then fills its heap with small blocks and
// keeps every 64th of the first half (which, like a built mesh, lives on) and frees the rest.
// What they freed must not stay resident after the scene.
void buildOnWorkers(std::vector<std::unique_ptr<char[]>>& kept, int workers, size_t perWorker) {
  const size_t block = 1024;
  std::vector<std::vector<std::unique_ptr<char[]>>> keptBy(static_cast<size_t>(workers));
  std::vector<std::thread> pool;
  for (int w = 0; w < workers; ++w) {
    pool.emplace_back([&, w] {
      {
        auto scratch = std::make_unique<char[]>(perWorker / 2);
        for (size_t i = 0; i < perWorker / 2; i += 4096)
          scratch[i] = 1;
      }
      std::vector<std::unique_ptr<char[]>> all;
      for (size_t i = 0; i < perWorker / block; ++i) {
        all.push_back(std::make_unique<char[]>(block));
        all.back()[0] = static_cast<char>(i);  // touch the page
      }
      for (size_t i = 0; i < all.size() / 2; i += 64)
        keptBy[static_cast<size_t>(w)].push_back(std::move(all[i]));
    });
  }
  for (std::thread& t : pool)
    t.join();
  for (auto& list : keptBy)
    for (auto& p : list)
      kept.push_back(std::move(p));
}

TEST(HeapRelease, ASceneChangeHandsBackWhatItsWorkersFreed) {
  if (!releaseFreeHeap() || residentBytes() == 0)
    GTEST_SKIP() << "this C library cannot hand free pages back";
  Engine engine;
  std::vector<std::unique_ptr<char[]>> kept;
  const int workers = 4;
  const size_t perWorker = 16 * kMiB;
  engine.scenes().add("Works", [&](Engine&) { buildOnWorkers(kept, workers, perWorker); });
  engine.scenes().add("Empty", [](Engine& e) { e.createObject("lone"); });
  engine.scenes().loadNow(1);
  const size_t before = residentBytes();

  ASSERT_TRUE(engine.scenes().loadScene("Works"));
  engine.step();
  ASSERT_EQ(engine.scenes().activeScene().name, "Works");
  ASSERT_TRUE(engine.scenes().loadScene("Empty"));
  engine.step();
  const size_t after = residentBytes();

  // A hundred-and-twenty-eighth of the 64 MiB stays in use; allow a quarter for the heaps'
  // own overhead.
  const size_t grown = after > before ? after - before : 0;
  EXPECT_LT(grown, workers * perWorker / 4)
      << "resident grew by " << grown / kMiB << " MiB over a scene whose workers freed nearly all";
  EXPECT_FALSE(kept.empty());
}

TEST(HeapRelease, ResidentMemoryIsReadWhereTheSystemTellsIt) {
#if defined(__linux__)
  EXPECT_GT(residentBytes(), 0u);
#else
  GTEST_SKIP() << "no resident figure on this system";
#endif
}

}  // namespace
}  // namespace drovan
