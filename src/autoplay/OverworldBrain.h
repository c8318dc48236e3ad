#pragma once
// The overworld as the bot plays it: it picks a goal (ride to a town, rob a citizen or the
// wealthy, visit each kind of shop, bury or dig up loot at a bank, hide, tear down a poster,
// open the pause menu or the big map, meet a lawman), steers there by holding the pointer on
// the ground ahead, clicks the character or place, and answers the menus, dialogs and store
// screens that come up. Goals are weighted towards towns and shop kinds not yet visited, so a
// long run sees them all.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class overworld;
class overworldNPC;

class OverworldBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  enum class Goal { Ride, Visit, Pause, BigMap };
  void pickGoal(Autoplayer& bot, overworld& hub);
  bool answerMenus(Autoplayer& bot, overworld& hub);
  bool answerStore(Autoplayer& bot);
  bool answerPause(Autoplayer& bot, overworld& hub);
  void steerTowards(Autoplayer& bot, Vector3 target);
  /// Where to hold the pointer to send the horse standing at `from` along `direction` (flat),
  /// through the main camera; nothing without one.
  static std::optional<Vector2> pointerToward(Autoplayer& bot, Vector3 from, Vector3 direction);
  std::string townOf(const overworld& hub, Vector3 p) const;

  Goal goal_ = Goal::Ride;
  Ref<overworldNPC> target_;
  Vector3 destination_;
  std::string goalText_;
  int goalFrame_ = 0;
  Vector3 lastPos_;
  std::vector<Vector3> path_;
  size_t corner_ = 0;
  Vector3 pathGoal_;
  int pathFrame_ = -100000;
  int lastMoveFrame_ = 0;
  float bestDistance_ = 1e9f;
  int bestFrame_ = 0;
  int storeSteps_ = 0;
  int pauseSteps_ = 0;
  int mapSteps_ = 0;
  long long lootBefore_ = 0;
  int notorietyBefore_ = 0;
  std::string pendingOutcome_;
  std::set<std::string> townsVisited_;
  std::map<int, int> stylesVisited_;
};

}  // namespace drovan
