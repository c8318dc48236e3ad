#pragma once
// The overworld as the bot plays it: it picks a goal (ride to a town, rob a citizen or the
// wealthy, visit each kind of shop, bury or dig up loot at a bank, hide, tear down a poster,
// open the pause menu or the big map, meet a lawman), steers there by holding the pointer on
// the ground ahead, clicks the character or place, and answers the menus, dialogs and store
// screens that come up. In each town it reaches it does a handful of things there (what it has
// not done yet first), then rides on to the nearest town not yet visited, so a long run sees
// every town and every kind of shop. With money in the pocket it goes to a shop it has not
// bought from before anything else, digging up what it buried in that town first; a market
// only when it holds hunting stock. Before a ride to a far town it sets a waypoint on the big
// map now and then; it also opens the pause menu, rides over an oil pickup, and throws the oil
// power at a lawman on its heels. Pursued by a lawman, it mostly gallops for the nearest
// hideout and keeps still in it until the law gives up (the first pursuit of a run, and now and
// then another, it lets come, for a chase won pays). It learns what each kind of shop asks at the
// least from the price lists it reads, and goes back only with that much; it sells a gun or
// a horse when it owns two.
//
// Over all this runs the story: in the opening chapter it rides out to hunt in the region that
// harms the sheriff towns not yet weakened the most; in the second it confronts the sheriffs
// still standing in their offices; in the third it rides for the final mission's gate in the
// snow. The story's errand comes once a town's handful of things is done, and every other
// time out in the open country.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class GlobalSave;
class overworld;
class overworldNPC;
class owCollectible;

class OverworldBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

  /// Whether the awaited outcome `pending` ("bought", "sold", "robs a citizen" ...) is borne out
  /// by the pocket going from `lootBefore` to `lootAfter`: a purchase takes money, a sale
  /// brings some; anything else is known by its loot or notoriety moving.
  static bool outcomeSeen(std::string_view pending, long long lootBefore, long long lootAfter,
                          bool notorietyMoved);

 private:
  enum class Goal { Ride, Visit, Pause, BigMap, Oil };
  void pickGoal(Autoplayer& bot, overworld& hub);
  /// A thing to do in `town`: false when it has nothing the bot does.
  bool pickLocal(Autoplayer& bot, overworld& hub, const std::string& town);
  /// With the money (or the second gun or horse) for a kind of shop not yet dealt with and none
  /// in `town`, rides to the nearest town that has one; false when there is no such trip.
  bool shopTrip(Autoplayer& bot, overworld& hub, Vector3 here, const std::string& town);
  /// The story's next errand by chapter (a hunt, a sheriff, the final gate); false when the
  /// story asks nothing the bot can ride to.
  bool storyErrand(Autoplayer& bot, overworld& hub, Vector3 here);
  /// Rides on to the nearest town not yet visited (any other once all are).
  void pickTown(Autoplayer& bot, overworld& hub, Vector3 here);
  /// Gallops for the nearest hideout (or, with none near, away from the lawmen).
  void flee(Autoplayer& bot, overworld& hub, Vector3 here);
  /// Journals a pursuit begun or ended; true while the bot keeps still in a hideout.
  bool watchPursuit(Autoplayer& bot, overworld& hub, Vector3 here);
  /// Journals a bribe once the citizen has made up their mind.
  void watchBribe(Autoplayer& bot, overworld& hub);
  /// What the bot expects a kind of shop to ask at the least: what its price list showed, or
  /// a guess before it has seen one.
  long long cheapestAt(int style) const;
  /// The oil power against a lawman close by; true when it threw.
  bool throwOil(Autoplayer& bot, overworld& hub, Vector3 here);
  /// Journals the outcome of the last visit once the menus are closed and it shows.
  void reportOutcome(Autoplayer& bot, overworld& hub, const GlobalSave* gs);
  /// Journals a hideout entered or a totem heard after its click (or forgets the click).
  void watchClicked(Autoplayer& bot, overworld& hub);
  /// The big map, open or wanted: drags it out, sets a waypoint, closes it; true while busy.
  bool answerBigMap(Autoplayer& bot, overworld& hub);
  /// A tutorial page, a helper scene or a fade: turns the page or taps; true when it did.
  bool waitOutInterruptions(Autoplayer& bot, overworld& hub);
  /// Clicks (or, with the pad, talks to) the visit's target once close and in view; true when
  /// it did (or steered into focus for the talk button).
  bool clickTarget(Autoplayer& bot, overworld& hub, GlobalSave* gs, float distance);
  bool answerMenus(Autoplayer& bot, overworld& hub);
  bool answerStore(Autoplayer& bot);
  bool answerPause(Autoplayer& bot, overworld& hub);
  void steerTowards(Autoplayer& bot, Vector3 target);
  /// Phones with the D-pad style: steering is a finger on the pad, talking the talk button.
  static bool usesPad(Autoplayer& bot);
  /// Pushes the pad along the flat world `direction` for `frames`; false without the pad style.
  static bool padSteer(Autoplayer& bot, overworld& hub, Vector3 direction, int frames);
  /// Where to hold the pointer to send the horse standing at `from` along `direction` (flat),
  /// through the main camera; nothing without one.
  static std::optional<Vector2> pointerToward(Autoplayer& bot, Vector3 from, Vector3 direction);
  std::string townOf(const overworld& hub, Vector3 p) const;
  /// The journal's kind of the awaited outcome; a bank visit is a burial or a dig by the loot.
  std::string outcomeKind(long long lootNow) const;

  Goal goal_ = Goal::Ride;
  Ref<overworldNPC> target_;
  Ref<owCollectible> oilTarget_;
  int oilBefore_ = 0;
  int oilThrowFrame_ = -100000;
  /// Goals left in the town the bot is in before it rides on.
  int localLeft_ = 0;
  std::string town_;
  /// Visits made, by the goal's kind ("rob", "buy-horse", ...).
  std::map<std::string, int> kindsDone_;
  Vector3 destination_;
  std::string goalText_;
  int goalFrame_ = 0;
  Vector3 lastPos_;
  std::vector<Vector3> path_;
  size_t corner_ = 0;
  Vector3 pathGoal_;
  int pathFrame_ = -100000;
  int lastMoveFrame_ = 0;
  int lastSteerFrame_ = -100000;
  float bestDistance_ = 1e9f;
  int bestFrame_ = 0;
  int storeSteps_ = 0;
  int pauseSteps_ = 0;
  int mapSteps_ = 0;
  bool waypointReported_ = false;
  /// When the big map was last opened to mark a far town.
  int mapFrame_ = -100000;
  /// A place that answers a click without a menu (a hideout, a poster, a totem), and when.
  Ref<overworldNPC> clicked_;
  int clickedFrame_ = 0;
  /// The place clicked last (compared only, never followed).
  const void* clickTarget_ = nullptr;
  long long lootBefore_ = 0;
  /// The bank's menu was answered with a dig (the slider then goes all the way).
  bool digging_ = false;
  int notorietyBefore_ = 0;
  std::string pendingOutcome_;
  /// The journal's kind of the outcome awaited ("rob", "buy-horse", "bank" ...), and the kind
  /// of the place whose menu was answered last (a store's purchase counts as its kind).
  std::string pendingKind_, visitKind_;
  /// The style of the place whose menu was answered last.
  int visitStyle_ = -1;
  /// The lowest price seen on each kind of shop's list, by style.
  std::map<int, long long> cheapest_;
  /// The price of the shop the bot means to buy from next (0: none), for the bank's dig.
  long long wantPrice_ = 0;
  /// A lawman pursues Keld (as last seen), since when; when Keld last went into hiding.
  bool pursued_ = false;
  int pursuitFrame_ = 0;
  int hideFrame_ = -100000;
  /// The citizen offered a bribe, until they answer.
  Ref<overworldNPC> bribeTarget_;
  int bribeFrame_ = 0;
  std::set<std::string> townsVisited_;
  /// Story places given up on (a hunting ground or an office the horse could not reach), with
  /// the frame.
  std::map<std::string, int> storyUnreachable_;
  /// Towns given up on, with the frame.
  std::map<std::string, int> unreachable_;
};

}  // namespace drovan
