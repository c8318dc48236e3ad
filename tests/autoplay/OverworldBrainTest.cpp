// The journal's word on what the bot did in the overworld: an outcome is written only when the
// pocket (or the lawmen's interest) shows it happened.

#include <gtest/gtest.h>

#include <string>

#include "autoplay/OverworldBrain.h"

namespace drovan {
namespace {

TEST(OverworldBrain, AnOutcomeIsWrittenOnlyWhenThePocketBearsItOut) {
  struct Case {
    const char* pending;
    long long before, after;
    bool notorietyMoved;
    bool seen;
  };
  const Case cases[] = {
      // A purchase takes money: a BUY that did not go through (too poor, or the price not
      // paid) is no purchase, whatever else moved since.
      {"bought", 200, 120, false, true},
      {"bought", 0, 0, true, false},
      {"bought", 50, 50, false, false},
      {"bought", 50, 80, false, false},
      // The shop's menu choice is no purchase either until the money goes.
      {"buys a horse", 163, 163, true, false},
      {"buys a gun", 163, 23, false, true},
      // A sale brings money in.
      {"sold", 10, 60, false, true},
      {"sold", 60, 60, true, false},
      {"sold", 60, 10, false, false},
      {"sells stock at the market", 0, 0, true, false},
      // A robbery, a bribe, a bank visit: the loot or the notoriety moves.
      {"robs a citizen", 0, 26, true, true},
      {"bribes a citizen", 40, 30, false, true},
      {"tears down a poster", 5, 5, true, true},
      {"bank", 150, 47, false, true},
      {"robs the wealthy", 20, 20, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OverworldBrain::outcomeSeen(c.pending, c.before, c.after, c.notorietyMoved), c.seen)
        << c.pending << " " << c.before << " -> " << c.after << " notoriety moved "
        << c.notorietyMoved;
}

}  // namespace
}  // namespace drovan
