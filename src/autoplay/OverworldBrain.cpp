#include "autoplay/OverworldBrain.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "frontend/standaloneTuts.h"
#include "hunting/huntingRegion.h"
#include "input/DpadControl.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owCollectible.h"
#include "overworld/owMinimap.h"
#include "overworld/owPauseMenu.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/storeBtn.h"
#include "store/storeItem.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

using Style = overworldNPC::npcStyle;

// What a goal's place is for, and the action the bot picks in its menu.
struct Visit {
  Style style;
  const char* kind;
  const char* text;
  actions choice;
  int weight;
};
constexpr Visit kVisits[] = {
    {Style::citizen, "rob", "robs a citizen", actions::rob, 6},
    {Style::citizen, "bribe", "bribes a citizen", actions::bribe, 2},
    {Style::wealth, "rob-wealthy", "robs the wealthy", actions::rob, 3},
    {Style::horseStableCheap, "buy-horse", "buys a horse", actions::buy, 2},
    {Style::horseStableFair, "buy-horse", "buys a horse", actions::buy, 1},
    {Style::horseStableRare, "buy-horse", "buys a horse", actions::buy, 1},
    {Style::horseStableFarm, "buy-horse", "buys a horse", actions::buy, 1},
    {Style::gunShop, "buy-gun", "buys a gun", actions::buy, 2},
    {Style::gunSales, "sell-gun", "sells a gun", actions::sell, 1},
    {Style::horseSales, "sell-horse", "sells a horse", actions::sell, 1},
    {Style::market, "sell-stock", "sells stock at the market", actions::sell, 1},
    {Style::MoneyBank, "bank", "visits a bank", actions::bury, 3},
    {Style::Hidezone, "hide", "hides", actions::hide, 2},
    {Style::wantedSign, "tear-poster", "tears down a poster", actions::destroy, 2},
    {Style::law, "meet-lawman", "rides at a lawman", actions::x, 3},
    {Style::totem, "totem", "visits a totem", actions::x, 1},
    {Style::huntingZone, "hunt", "goes hunting", actions::hunt, 1},
    {Style::sheriff, "confront-sheriff", "confronts the sheriff", actions::confront, 1},
};

const Visit* visitFor(std::string_view kind) {
  for (const Visit& v : kVisits)
    if (kind == v.kind) return &v;
  return nullptr;
}

// What the bot guesses a shop asks at the least before it has read its price list.
constexpr long long kRich = 120;

bool isBuy(const Visit& v) {
  return v.choice == actions::buy;
}

// Towns from Los Puercos on have sheriffs: their progress is the sheriff list from 0.
constexpr int kFirstSheriffTown = static_cast<int>(owCities::LosPuercos);
constexpr int kSheriffTowns = 5;

// The story's errands, by the goal's kind.
bool isStoryKind(std::string_view kind) {
  return kind == "hunt" || kind == "confront-sheriff" || kind == "final-gate";
}

int sheriffProgress(const GlobalSave& gs, int k) {
  return static_cast<size_t>(k) < gs.UL_sheriff.size()
             ? gs.UL_sheriff[static_cast<size_t>(k)].amountStored
             : 0;
}

// A story place by a name that outlives the scene (its objects are built anew on each return).
std::string storyPlace(const overworldNPC& n) {
  return n.ActionHeader + " " + std::string(cityName(n.Hometown));
}

float flatDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

bool OverworldBrain::outcomeSeen(std::string_view pending, long long lootBefore,
                                 long long lootAfter, bool notorietyMoved) {
  // The store's word, or the menu's choice of a shop ("buys a gun", "sells stock ...").
  const auto starts = [&](std::string_view w) { return pending.substr(0, w.size()) == w; };
  if (pending == "bought" || starts("buys ")) return lootAfter < lootBefore;
  if (pending == "sold" || starts("sells ")) return lootAfter > lootBefore;
  return lootAfter != lootBefore || notorietyMoved;
}

long long OverworldBrain::cheapestAt(int style) const {
  auto it = cheapest_.find(style);
  return it == cheapest_.end() ? kRich : it->second;
}

void OverworldBrain::enter(Autoplayer& bot) {
  goal_ = Goal::Ride;
  target_.reset();
  goalText_.clear();
  pendingOutcome_.clear();
  storeSteps_ = pauseSteps_ = mapSteps_ = 0;
  bestDistance_ = 1e9f;
  goalFrame_ = bestFrame_ = bot.frame();
  pursued_ = false;
  bribeTarget_.reset();
  bot.wait(90);  // the fade in
}

std::string OverworldBrain::townOf(const overworld& hub, Vector3 p) const {
  std::string best;
  float bestD = 1e9f;
  for (const CityWaypoints& town : hub.CityWP) {
    // Measured from the town's middle (its spawn point is at one end of the street, and the
    // outskirts a chase brings Keld back to lie round the middle).
    const GameObject* spawn = town.spawnPoint.get();
    if (!spawn) continue;
    const Vector3 middle =
        town.cityTrigger ? town.cityTrigger->bounds().center : spawn->transform().position();
    const float d = flatDistance(middle, p);
    if (d < bestD) {
      bestD = d;
      best = std::string(cityName(town.cityID));
    }
  }
  return bestD < 120.0f ? best : std::string("the wild");
}

void OverworldBrain::pickGoal(Autoplayer& bot, overworld& hub) {
  Random& rng = bot.random();
  goalFrame_ = bestFrame_ = bot.frame();
  bestDistance_ = 1e9f;
  target_.reset();
  oilTarget_.reset();
  goalText_.clear();
  const Vector3 here = hub.rider ? hub.rider->transform().position() : Vector3{};
  const std::string town = townOf(hub, here);
  if (town != town_) {
    town_ = town;
    localLeft_ = rng.range(5, 9);
  }
  const int roll = rng.range(1, 100);
  if (roll <= 4) {
    goal_ = Goal::Pause;
    pauseSteps_ = 0;
    goalText_ = "pause";
    return;
  }
  if (roll <= 7 && hub.owMM) {
    goal_ = Goal::BigMap;
    mapSteps_ = 0;
    waypointReported_ = false;
    goalText_ = "big-map";
    return;
  }
  if (roll <= (kindsDone_["take-oil"] == 0 ? 17 : 10)) {
    // The nearest oil pickup that is there to take.
    owCollectible* best = nullptr;
    float bestD = 400.0f;
    for (owCollectible* c : bot.engine().findObjectsOfType<owCollectible>()) {
      const float d = flatDistance(c->transform().position(), here);
      if (c->available() && d < bestD) {
        bestD = d;
        best = c;
      }
    }
    if (best) {
      goal_ = Goal::Oil;
      oilTarget_ = best;
      oilBefore_ = hub.oil.oilPiece + hub.oil.oilTubes * 1000;
      goalText_ = "take-oil";
      kindsDone_["take-oil"]++;
      bot.act("goal", "heads for an oil pickup");
      return;
    }
  }
  // The story once the town's errands are done (mostly instead of riding on to another town),
  // and every other time out in the open country.
  const bool wild = town == "the wild";
  if (((!wild && localLeft_ <= 0) || wild) && rng.value() < (wild ? 0.5f : 0.8f) &&
      storyErrand(bot, hub, here))
    return;
  if (localLeft_ > 0 && town != "the wild" && pickLocal(bot, hub, town)) {
    --localLeft_;
    return;
  }
  if (shopTrip(bot, hub, here, town)) return;
  pickTown(bot, hub, here);
}

bool OverworldBrain::shopTrip(Autoplayer& bot, overworld& hub, Vector3 here,
                              const std::string& town) {
  const GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  if (!gs) return false;
  // The nearest shop of a kind not yet dealt with that the pocket or the stable allows.
  const overworldNPC* best = nullptr;
  const Visit* bestVisit = nullptr;
  float bestD = 1e9f;
  for (const overworldNPC* n : bot.engine().findObjectsOfType<overworldNPC>())
    for (const Visit& v : kVisits) {
      if (v.style != n->NPCstyle || kindsDone_[v.kind] > 0) continue;
      const bool can = isBuy(v) ? gs->_loot >= cheapestAt(static_cast<int>(v.style))
                       : v.style == Style::gunSales   ? gs->gunsOwned.size() >= 2
                       : v.style == Style::horseSales ? gs->HorsesOwned.size() >= 2
                                                      : false;
      const std::string there = townOf(hub, n->transform().position());
      if (!can || there == town || there == "the wild") continue;
      if (const float d = flatDistance(n->transform().position(), here); d < bestD) {
        bestD = d;
        best = n;
        bestVisit = &v;
      }
    }
  if (!best) return false;
  const std::string there = townOf(hub, best->transform().position());
  goal_ = Goal::Ride;
  destination_ = best->transform().position();
  goalText_ = there;
  bot.act("ride", "rides to " + there + " for its " +
                      std::string(overworldNPC::styleName(bestVisit->style)));
  return true;
}

bool OverworldBrain::pickLocal(Autoplayer& bot, overworld& hub, const std::string& town) {
  // The town's people and places, by what the bot does with them.
  std::map<const Visit*, std::vector<overworldNPC*>> here;
  for (overworldNPC* n : bot.engine().findObjectsOfType<overworldNPC>()) {
    if (townOf(hub, n->transform().position()) != town) continue;
    for (const Visit& v : kVisits)
      if (v.style == n->NPCstyle) here[&v].push_back(n);
  }
  // Weighted, and what has never been done weighs ten times as much. Money in the pocket
  // goes to the shops (a chase lost drains it), an empty one to robbing.
  GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  const long long loot = gs ? gs->_loot : 0;
  long long buried = 0;
  int stock = 0;
  if (gs) {
    for (const lootStorage& l : gs->UL_lootStorage)
      if (l.name == town) buried = l.amountStored;
    for (const lootStorage& l : gs->UL_inventory)
      stock += std::max(0, l.amountStored);
  }
  // A shop here the bot has not bought from yet: with what it asks in the pocket, the bot goes
  // there before anything else (the next lost chase would take the money); with loot buried
  // here that makes up the price, it digs it up first.
  wantPrice_ = 0;
  for (const auto& [v, people] : here)
    if (isBuy(*v) && kindsDone_[v->kind] == 0) {
      const long long price = cheapestAt(static_cast<int>(v->style));
      if (wantPrice_ == 0 || price < wantPrice_) wantPrice_ = price;
    }
  const bool newShop = wantPrice_ > 0;
  // Only one of two guns or two horses is ever sold.
  const size_t guns = gs ? gs->gunsOwned.size() : 0, horses = gs ? gs->HorsesOwned.size() : 0;
  std::vector<const Visit*> pool;
  for (const auto& [v, people] : here) {
    int w = v->weight * (kindsDone_[v->kind] == 0 ? 10 : 1);
    if (isBuy(*v)) {
      // A price list read before is trusted; an unread one is worth a look with some money.
      const bool known = cheapest_.count(static_cast<int>(v->style)) > 0;
      const long long price = cheapestAt(static_cast<int>(v->style));
      w *= loot >= price ? 40 : !known && loot * 2 >= price ? 2 : 0;
    }
    if (v->choice == actions::rob && loot < 50) w *= 2;
    if (v->choice == actions::bury && newShop)
      w = loot >= wantPrice_ ? 0 : buried > 0 && loot + buried >= wantPrice_ ? w * 20 : w;
    // A fat pocket and nothing here to spend it on: into the ground before a chase takes it.
    else if (v->choice == actions::bury && loot >= 100)
      w *= 20;
    // Loot buried here and an empty pocket (or never dug up before): back to the bank.
    if (v->choice == actions::bury && buried > 0 &&
        (loot == 0 || (loot < 50 && kindsDone_["dig-up"] == 0)))
      w *= 20;
    if (v->style == Style::gunSales) w = guns >= 2 ? w * 20 : 0;
    if (v->style == Style::horseSales) w = horses >= 2 ? w * 20 : 0;
    // A market buys hunting stock only.
    if (v->style == Style::market) w = stock > 0 ? w * 10 : 0;
    // The sheriffs are the story's: confronted when it asks (a mission it cannot win yet
    // would only be given up).
    if (v->style == Style::sheriff) w = 0;
    // Lawmen take no notice of a man nobody wants.
    if (v->style == Style::law && (!gs || gs->notoriety == 0)) w = 0;
    for (int i = 0; i < w; ++i)
      pool.push_back(v);
  }
  if (pool.empty()) return false;
  Random& rng = bot.random();
  // A shop here not bought from yet whose price the pocket holds comes before anything else.
  std::vector<const Visit*> shops;
  for (const auto& [v, people] : here)
    if (isBuy(*v) && kindsDone_[v->kind] == 0 && loot >= cheapestAt(static_cast<int>(v->style)))
      shops.push_back(v);
  if (!shops.empty()) pool = shops;
  const Visit* want = pool[static_cast<size_t>(rng.range(0, static_cast<int>(pool.size()) - 1))];
  const std::vector<overworldNPC*>& from = here[want];
  overworldNPC* pick = from[static_cast<size_t>(rng.range(0, static_cast<int>(from.size()) - 1))];
  goal_ = Goal::Visit;
  target_ = pick;
  goalText_ = want->kind;
  // A lawman is ridden at, never clicked: the ride is the visit.
  if (want->style == Style::law) kindsDone_[want->kind]++;
  bot.act("goal", std::string("heads for ") + std::string(overworldNPC::styleName(want->style)) +
                      " in " + town);
  return true;
}

bool OverworldBrain::storyErrand(Autoplayer& bot, overworld& hub, Vector3 here) {
  const GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  if (!gs) return false;
  const auto given_up = [&](const std::string& place) {
    auto it = storyUnreachable_.find(place);
    return it != storyUnreachable_.end() && bot.frame() - it->second < 20000;
  };
  std::vector<overworldNPC*> people = bot.engine().findObjectsOfType<overworldNPC>();
  overworldNPC* best = nullptr;
  if (gs->chapter == 0) {
    // The hunting ground whose hunt costs the sheriff towns still standing the most health;
    // the nearer of two that cost the same.
    float bestScore = 0.0f, bestD = 1e9f;
    for (overworldNPC* n : people) {
      if (n->NPCstyle != Style::huntingZone || given_up(storyPlace(*n))) continue;
      const std::array<int, 9> shares = huntingRegion::regionShares(n->hzone);
      float score = 0.0f;
      for (int k = 0; k < kSheriffTowns; ++k) {
        const size_t town = static_cast<size_t>(k + kFirstSheriffTown);
        if (sheriffProgress(*gs, k) > 0 || town >= gs->cityHealth.size() ||
            gs->cityHealth[town] <= 0.0f)
          continue;
        score += static_cast<float>(shares[town]);
      }
      const float d = flatDistance(n->transform().position(), here);
      if (score > bestScore || (score == bestScore && score > 0.0f && d < bestD)) {
        bestScore = score;
        bestD = d;
        best = n;
      }
    }
    // A sheriff town already at no health but not yet marked weak is marked at the end of any
    // hunt: then the nearest hunting ground.
    bool unmarked = false;
    for (int k = 0; k < kSheriffTowns; ++k) {
      const size_t town = static_cast<size_t>(k + kFirstSheriffTown);
      if (sheriffProgress(*gs, k) <= 0 && town < gs->cityHealth.size() &&
          gs->cityHealth[town] <= 0.0f)
        unmarked = true;
    }
    if (!best && unmarked)
      for (overworldNPC* n : people)
        if (n->NPCstyle == Style::huntingZone && !given_up(storyPlace(*n)))
          if (const float d = flatDistance(n->transform().position(), here); d < bestD) {
            bestD = d;
            best = n;
          }
    if (!best) return false;
    goal_ = Goal::Visit;
    target_ = best;
    goalText_ = "hunt";
    bot.act("story", "rides out to hunt at " + best->ActionHeader + " to weaken the sheriff towns");
    return true;
  }
  if (gs->chapter == 1) {
    // The nearest sheriff still standing, at his office.
    float bestD = 1e9f;
    for (overworldNPC* n : people) {
      const int k = static_cast<int>(n->Hometown) - kFirstSheriffTown;
      if (n->NPCstyle != Style::sheriff || k < 0 || k >= kSheriffTowns ||
          sheriffProgress(*gs, k) >= 2 || given_up(storyPlace(*n)))
        continue;
      if (const float d = flatDistance(n->transform().position(), here); d < bestD) {
        bestD = d;
        best = n;
      }
    }
    if (!best) return false;
    goal_ = Goal::Visit;
    target_ = best;
    goalText_ = "confront-sheriff";
    bot.act("story", "rides to confront the sheriff of " + std::string(cityName(best->Hometown)));
    return true;
  }
  if (gs->chapter == 2) {
    // The final mission's gate, open in the snow.
    const helperCutscenes* story = hub.HC.get();
    const GameObject* gate = story ? story->valTrigger.get() : nullptr;
    if (!gate || !gate->activeInHierarchy() || given_up("final-gate")) return false;
    goal_ = Goal::Ride;
    destination_ = gate->transform().position();
    goalText_ = "final-gate";
    bot.act("story", "rides for the final mission's gate");
    return true;
  }
  return false;
}

void OverworldBrain::pickTown(Autoplayer& bot, overworld& hub, Vector3 here) {
  const CityWaypoints* nearestNew = nullptr;
  float bestD = 1e9f;
  std::vector<const CityWaypoints*> others;
  for (const CityWaypoints& t : hub.CityWP) {
    if (!t.spawnPoint) continue;
    const std::string name(cityName(t.cityID));
    if (name == town_) continue;
    if (auto it = unreachable_.find(name);
        it != unreachable_.end() && bot.frame() - it->second < 20000)
      continue;
    others.push_back(&t);
    const float d = flatDistance(t.spawnPoint->transform().position(), here);
    if (!townsVisited_.count(name) && d < bestD) {
      bestD = d;
      nearestNew = &t;
    }
  }
  if (others.empty()) {
    goal_ = Goal::Pause;
    goalText_ = "pause";
    return;
  }
  const CityWaypoints* t =
      nearestNew
          ? nearestNew
          : others[static_cast<size_t>(bot.random().range(0, static_cast<int>(others.size()) - 1))];
  goal_ = Goal::Ride;
  destination_ = t->spawnPoint->transform().position();
  goalText_ = std::string(cityName(t->cityID));
  bot.act("ride", "rides to " + goalText_);
  // A far town: the big map first, for a waypoint on the way (now and then, not every ride).
  if (hub.owMM && flatDistance(destination_, here) > 250.0f && bot.frame() - mapFrame_ > 15000) {
    mapFrame_ = bot.frame();
    goal_ = Goal::BigMap;
    mapSteps_ = 0;
    waypointReported_ = false;
  }
}

void OverworldBrain::flee(Autoplayer& bot, overworld& hub, Vector3 here) {
  overworldNPC* hideout = nullptr;
  float best = 300.0f;
  for (overworldNPC* n : bot.engine().findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::Hidezone)
      if (const float d = flatDistance(n->transform().position(), here); d < best) {
        best = d;
        hideout = n;
      }
  goalFrame_ = bestFrame_ = bot.frame();
  bestDistance_ = 1e9f;
  oilTarget_.reset();
  if (hideout) {
    goal_ = Goal::Visit;
    target_ = hideout;
    goalText_ = "hide";
    bot.act("flee", "gallops for the hideout in " + townOf(hub, hideout->transform().position()));
    return;
  }
  // No hideout near: straight away from the nearest lawman.
  Vector3 away{0, 0, 1};
  float nearest = 1e9f;
  for (overworldNPC* n : bot.engine().findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::law)
      if (const float d = flatDistance(n->transform().position(), here); d < nearest) {
        nearest = d;
        away = here - n->transform().position();
      }
  away.y = 0.0f;
  if (away.sqrMagnitude() < 1e-6f) away = {0, 0, 1};
  goal_ = Goal::Ride;
  target_.reset();
  destination_ = here + away.normalized() * 150.0f;
  goalText_ = "flee";
  bot.act("flee", "gallops away from the lawman");
}

bool OverworldBrain::watchPursuit(Autoplayer& bot, overworld& hub, Vector3 here) {
  const bool pursued = hub.pursuitCount >= 0.5f;
  const bool hiding = hub.rider && hub.rider->animTag(owanim::tagHiding);
  if (pursued && !pursued_) {
    pursued_ = true;
    pursuitFrame_ = bot.frame();
    bot.act("pursued", "is pursued by a lawman near " + townOf(hub, here));
    // Riding at a lawman means to be caught; in hiding already, the bot stays put. Otherwise it
    // mostly runs, and now and then takes the chase on (a chase won pays).
    // The first pursuit of a run is always let come: the bot wants to have seen a chase.
    const bool chased = bot.journal().chasesWon() + bot.journal().chasesLost() > 0;
    if (goalText_ != "meet-lawman" && !hiding) {
      if (chased && bot.random().value() < 0.7f)
        flee(bot, hub, here);
      else
        bot.act("ride-on", "lets the lawman come: a chase pays when it is won");
    }
  } else if (!pursued && pursued_) {
    pursued_ = false;
    bot.act("escape", std::string(hiding ? "the lawman gives up the search, "
                                         : "the lawman loses sight of him, ") +
                          "after " + std::to_string((bot.frame() - pursuitFrame_) / 60) + " s");
    if (goalText_ == "flee") goalText_.clear();
  }
  // In hiding, still while the law looks for him, and a few seconds more.
  if (hiding && (pursued || bot.frame() - hideFrame_ < 240)) {
    bot.wait(30);
    return true;
  }
  return false;
}

void OverworldBrain::watchBribe(Autoplayer& bot, overworld& hub) {
  overworldNPC* citizen = bribeTarget_.get();
  if (!citizen) return;
  if (hub.midBribe || citizen->bribed <= 0.0f) {
    // Waited long enough for an answer (the menu was left, or the citizen ran off).
    if (bot.frame() - bribeFrame_ > 900) bribeTarget_.reset();
    return;
  }
  const GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  const std::string town = townOf(hub, citizen->transform().position());
  if (citizen->snitching)
    bot.act("bribe", "bribes a citizen in " + town + ": no deal, the citizen runs to a lawman");
  else
    bot.act("bribe", "bribes a citizen in " + town + ": a deal, loot " +
                         std::to_string(lootBefore_) + " -> " + std::to_string(gs ? gs->_loot : 0));
  bribeTarget_.reset();
  if (pendingKind_ == "bribe") pendingOutcome_.clear();
}

bool OverworldBrain::throwOil(Autoplayer& bot, overworld& hub, Vector3 here) {
  if (hub.oil.oilTubes <= 0 || bot.frame() - oilThrowFrame_ < 600) return false;
  RectTransform* btn = hub.oil.oilBtn.get();
  if (!btn || !bot.onScreen(*btn) || btn->localScale().x <= 0.2f) return false;
  bool lawClose = false;
  for (overworldNPC* n : bot.engine().findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::law && flatDistance(n->transform().position(), here) < 20.0f)
      lawClose = true;
  if (!lawClose) return false;
  oilThrowFrame_ = bot.frame();
  bot.act("throw-oil", "throws the oil power at a lawman");
  if (!bot.engine().input().isMobile() && bot.random().value() < 0.5f)
    bot.press(Key::M);
  else
    bot.tap(*btn);
  bot.wait(20);
  return true;
}

std::optional<Vector2> OverworldBrain::pointerToward(Autoplayer& bot, Vector3 from,
                                                     Vector3 direction) {
  const Camera* cam = Camera::main(bot.engine());
  direction.y = 0.0f;
  if (!cam || direction.sqrMagnitude() < 1e-6f) return std::nullopt;
  const Input& in = bot.engine().input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  const Vector3 a = cam->worldToScreenPoint(from);
  const Vector3 b = cam->worldToScreenPoint(from + direction.normalized() * 6.0f);
  Vector2 d{b.x - a.x, b.y - a.y};
  if (a.z <= 0.0f || b.z <= 0.0f || d.magnitude() < 1e-3f) return std::nullopt;
  d = d.normalized();
  // A fifth of the screen's height from the horse, kept in the middle of the screen, clear of
  // the map and the buttons in the corners.
  const Vector2 p{a.x + d.x * h * 0.2f, a.y + d.y * h * 0.2f};
  return Vector2{std::clamp(p.x, w * 0.2f, w * 0.8f), std::clamp(p.y, h * 0.22f, h * 0.78f)};
}

void OverworldBrain::steerTowards(Autoplayer& bot, Vector3 target) {
  const Input& in = bot.engine().input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  overworld* hub = bot.engine().findObjectOfType<overworld>();
  const Transform* horse = hub && hub->rider ? &hub->rider->transform() : nullptr;
  if (!horse) {
    bot.wait(20);
    return;
  }
  const Vector3 here = horse->position();
  // Back to steering after a menu, a wait or a hideout: the clock of being stuck starts anew.
  if (bot.frame() - lastSteerFrame_ > 90) {
    lastPos_ = here;
    lastMoveFrame_ = bot.frame();
  }
  lastSteerFrame_ = bot.frame();
  // Stuck against something: swing hard to one side for a while.
  if (flatDistance(here, lastPos_) > 3.0f) {
    lastPos_ = here;
    lastMoveFrame_ = bot.frame();
  } else if (bot.frame() - lastMoveFrame_ > 150) {
    const bool left = bot.random().value() < 0.5f;
    bot.act("unstick", "turns away from an obstacle");
    // Hard to one side of the horse (the camera looks one way whatever the horse's heading,
    // so the side is found through it) or, failing that, to one side of the screen.
    const Vector3 side = horse->right() * (left ? -1.0f : 1.0f);
    if (padSteer(bot, *hub, side, 70)) {
      lastMoveFrame_ = bot.frame();
      return;
    }
    bot.hold(
        pointerToward(bot, here, side).value_or(Vector2{left ? w * 0.22f : w * 0.78f, h * 0.36f}),
        70);
    lastMoveFrame_ = bot.frame();
    return;
  }
  // Far away or pursued: gallop (the right button toggles the dash); near: walk, to stop where
  // wanted.
  const float far = hub->pursuitCount >= 0.5f ? 15.0f : 60.0f;
  if (GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
      gs && gs->dashing != (flatDistance(here, target) > far)) {
    // On a phone, the dash button in the lower right.
    RectTransform* dash = hub->HUD.dashBtn.get();
    if (!in.isMobile()) {
      bot.pressRight();
      return;
    }
    if (dash && bot.onScreen(*dash)) {
      bot.tap(*dash);
      bot.wait(6);
      return;
    }
  }
  // Along the walkable ground: the next corner of a path over the navigation mesh, refreshed
  // now and then (the straight line runs into houses and fences).
  if (bot.frame() - pathFrame_ > 120 || flatDistance(pathGoal_, target) > 5.0f) {
    pathFrame_ = bot.frame();
    pathGoal_ = target;
    path_ = bot.engine().service<NavMeshService>().calculatePath(here, target).corners;
    corner_ = 1;
  }
  while (corner_ < path_.size() && flatDistance(here, path_[corner_]) < 6.0f)
    ++corner_;
  if (corner_ < path_.size()) target = path_[corner_];
  // The pointer on the ground a few metres from the horse towards the target, as the camera
  // shows it (the camera keeps its bearing while the horse turns under it).
  Vector3 toTarget = target - here;
  toTarget.y = 0.0f;
  if (padSteer(bot, *hub, toTarget, bot.random().range(14, 30))) return;
  if (auto p = pointerToward(bot, here, toTarget)) {
    bot.hold(*p, bot.random().range(14, 30));
    return;
  }
  // No camera: by the heading relative to the horse's, a point ahead to the side it lies on.
  const Vector3 local = horse->inverseTransformDirection(target - here);
  const float angle = std::atan2(local.x, local.z);
  const float side = std::clamp(angle / 1.2f, -1.0f, 1.0f);
  // Clear of the map in the lower left and the buttons in the lower right.
  bot.hold({w * 0.5f + side * w * 0.28f, h * (0.34f + 0.08f * (1.0f - std::fabs(side)))},
           bot.random().range(14, 30));
}

bool OverworldBrain::usesPad(Autoplayer& bot) {
  const GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  return bot.engine().input().isMobile() && gs &&
         gs->settings.joystickMode != joystickStyle::ScreenBased;
}

bool OverworldBrain::padSteer(Autoplayer& bot, overworld& hub, Vector3 direction, int frames) {
  if (!usesPad(bot)) return false;
  DpadControl* pad = hub.dpad.get();
  RectTransform* bg = pad && pad->dpadBG ? pad->dpadBG->getComponent<RectTransform>() : nullptr;
  const Camera* cam = Camera::main(bot.engine());
  direction.y = 0.0f;
  if (!bg || !bot.onScreen(*bg) || !cam || direction.sqrMagnitude() < 1e-6f) {
    bot.wait(frames);
    return true;
  }
  // The pad pushes along the camera's flat forward (up) and right (sideways).
  Vector3 f = cam->transform().forward();
  f.y = 0.0f;
  f = f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::forward();
  const Vector3 right{f.z, 0.0f, -f.x};
  const Vector3 d = direction.normalized();
  const Vector2 push = Vector2{Vector3::dot(d, right), Vector3::dot(d, f)}.normalized();
  const Vector2 c = Autoplayer::centreOf(*bg);
  bot.holdMoving(c, c + push * 100.0f, frames);
  return true;
}

std::string OverworldBrain::outcomeKind(long long lootNow) const {
  if (pendingKind_ == "bank") return lootNow < lootBefore_ ? "bury" : "dig-up";
  return pendingKind_.empty() ? std::string("outcome") : pendingKind_;
}

bool OverworldBrain::answerStore(Autoplayer& bot) {
  storeMaster* sm = bot.engine().findObjectOfType<storeMaster>();
  if (!sm || !(sm->inStore || sm->inDialog || sm->inNegotiations)) return false;
  ++storeSteps_;
  if (sm->inDialog) {
    for (storeBtn* b : bot.engine().findObjectsOfType<storeBtn>())
      if (b->btnText == "OK" && bot.onScreen(*b->getComponent<RectTransform>())) {
        bot.tap(*b->getComponent<RectTransform>());
        bot.wait(40);
        return true;
      }
    bot.wait(20);
    return true;
  }
  GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  if (sm->inNegotiations) {
    storeBtn* go = sm->custom1.get();
    storeBtn* cancel = sm->custom2.get();
    storeBtn* press = bot.random().value() < 0.8f ? go : cancel;
    if (press && press->getComponent<RectTransform>()) {
      if (press == go && gs) {
        lootBefore_ = gs->_loot;
        notorietyBefore_ = gs->notoriety;
        pendingOutcome_ = go->btnText == "BUY" ? "bought" : "sold";
        pendingKind_ = visitKind_;
      }
      bot.tap(*press->getComponent<RectTransform>());
    }
    bot.wait(40);
    return true;
  }
  if (!pendingOutcome_.empty() && gs &&
      outcomeSeen(pendingOutcome_, lootBefore_, gs->_loot, gs->notoriety != notorietyBefore_)) {
    if (const Visit* v = visitFor(pendingKind_)) pendingOutcome_ = v->text;
    bot.act(outcomeKind(gs->_loot), pendingOutcome_ + " at the store, loot " +
                                        std::to_string(lootBefore_) + " -> " +
                                        std::to_string(gs->_loot));
    kindsDone_[outcomeKind(gs->_loot)]++;
    pendingOutcome_.clear();
  }
  std::vector<storeItem*> rows = sm->rows();
  // In a shop that sells, what the price on its row says the pocket can pay, when any; the
  // lowest price is remembered for the next time the bot thinks of this kind of shop.
  if (!rows.empty() && sm->custom1 && sm->custom1->btnText == "BUY" && gs) {
    std::vector<storeItem*> affordable;
    long long lowest = 0;
    for (storeItem* r : rows) {
      const Text* price = r->amount.get();
      if (!price) continue;
      long long dollars = 0;
      for (char ch : price->text)
        if (ch >= '0' && ch <= '9') dollars = dollars * 10 + (ch - '0');
      if (dollars > 0 && (lowest == 0 || dollars < lowest)) lowest = dollars;
      if (dollars > 0 && dollars <= gs->_loot) affordable.push_back(r);
    }
    if (lowest > 0 && visitStyle_ >= 0) cheapest_[visitStyle_] = lowest;
    rows = affordable;
  }
  if (storeSteps_ > 6 || rows.empty()) {
    // Done here: leave the store (the right button, or a leftward sweep on phones).
    if (bot.engine().input().isMobile()) {
      const float w = static_cast<float>(bot.engine().input().screenWidth());
      bot.drag({w * 0.8f, 300.0f}, {w * 0.2f, 300.0f}, 10);
    } else {
      bot.pressRight();
    }
    storeSteps_ = 0;
    pendingOutcome_.clear();
    bot.wait(60);
    return true;
  }
  storeItem* row =
      rows[static_cast<size_t>(bot.random().range(0, static_cast<int>(rows.size()) - 1))];
  if (auto* rt = row->getComponent<RectTransform>(); rt && bot.onScreen(*rt)) bot.tap(*rt);
  bot.wait(30);
  return true;
}

bool OverworldBrain::answerPause(Autoplayer& bot, overworld& hub) {
  if (!hub.pauseShown()) return false;
  owPauseMenu* menu = bot.engine().findObjectOfType<owPauseMenu>();
  ++pauseSteps_;
  if (!menu || pauseSteps_ > 6) {
    if (menu && menu->UIP.unpauseBtn) bot.tap(*menu->UIP.unpauseBtn);
    bot.wait(30);
    if (pauseSteps_ > 9) goal_ = Goal::Ride;
    return true;
  }
  if (pauseSteps_ == 1 && menu->UIP.mainMenu.size() > 1 && menu->UIP.mainMenu[1]) {
    bot.act("pause-menu", "opens the equipment page");
    bot.tap(*menu->UIP.mainMenu[1]);
    bot.wait(60);
    return true;
  }
  if (menu->pauseSubMenu == 3) {
    auto& slots = bot.random().value() < 0.5f ? menu->UIP.horseChoices : menu->UIP.gunChoices;
    if (!slots.empty()) {
      const auto& slot =
          slots[static_cast<size_t>(bot.random().range(0, static_cast<int>(slots.size()) - 1))];
      if (slot) bot.tap(*slot);
    }
    bot.wait(30);
    return true;
  }
  bot.wait(20);
  return true;
}

bool OverworldBrain::answerMenus(Autoplayer& bot, overworld& hub) {
  if (answerStore(bot)) return true;
  if (answerPause(bot, hub)) return true;
  GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  if (hub.dialogueShown()) {
    // The bank's slider first, then OK (or No to anything that asks).
    if (hub.UID.mSliderCG && hub.UID.mSliderCG->alpha > 0.0f && hub.UID.moneySlider) {
      const Vector2 from = Autoplayer::centreOf(*hub.UID.moneySlider);
      // Digging up to buy, all of it (the slider's far end); burying, some.
      const float reach = digging_ ? 400.0f : bot.random().range(40.0f, 240.0f);
      bot.drag(from, from + Vector2{reach, 0.0f}, 12);
      if (gs) lootBefore_ = gs->_loot;
      pendingOutcome_ = "bank";
      pendingKind_ = "bank";
    }
    RectTransform* ok = hub.UID.btnOK.get();
    RectTransform* no = hub.UID.btnN.get();
    if (ok && bot.onScreen(*ok))
      bot.tap(*ok);
    else if (no && bot.onScreen(*no))
      bot.tap(*no);
    bot.wait(40);
    return true;
  }
  if (hub.actionMenuShown()) {
    // The menu of the goal's character or place, or of someone the held pointer touched on the
    // way (answered all the same, and the goal kept).
    const overworldNPC* focus = hub.focusedNPC.get();
    const bool forGoal = goal_ == Goal::Visit && target_ && focus == target_.get();
    const Visit* v = forGoal ? visitFor(goalText_) : nullptr;
    actions want = v ? v->choice : actions::nothing;
    // At a bank: dig up what lies buried here when the pocket is thin, else bury.
    if (want == actions::bury && gs) {
      int buried = 0;
      for (const lootStorage& l : gs->UL_lootStorage)
        if (l.name == town_) buried = l.amountStored;
      const bool forPrice = gs->_loot < wantPrice_ && gs->_loot + buried >= wantPrice_;
      const bool firstDig = gs->_loot < 50 && kindsDone_["dig-up"] == 0;
      if (buried > 0 && (gs->_loot == 0 || forPrice || firstDig)) want = actions::retrieve;
    }
    digging_ = want == actions::retrieve;
    const ActionButton* buttons[] = {&hub.UIA.choice1, &hub.UIA.choice2, &hub.UIA.choice3};
    const ActionButton* pick = nullptr;
    for (const ActionButton* b : buttons)
      if (b->rect && b->rect->gameObject().activeInHierarchy() && b->actionID == want) pick = b;
    if (!pick)
      for (const ActionButton* b : buttons)
        if (b->rect && b->rect->gameObject().activeInHierarchy() && b->actionID != actions::x) {
          pick = b;
          if (bot.random().value() < 0.5f) break;
        }
    if (pick) {
      if (gs) {
        lootBefore_ = gs->_loot;
        notorietyBefore_ = gs->notoriety;
      }
      // Another choice than the goal's (a robbed citizen offers a bribe instead): the visit it is.
      if (v && v->choice != pick->actionID) v = nullptr;
      if (!v && focus)
        for (const Visit& k : kVisits)
          if (k.style == focus->NPCstyle && k.choice == pick->actionID) v = &k;
      pendingOutcome_ = v ? v->text : "chose";
      visitKind_ = pendingKind_ = v ? v->kind : "menu";
      visitStyle_ = focus ? static_cast<int>(focus->NPCstyle) : -1;
      if (pick->actionID == actions::bribe && focus) {
        bribeTarget_ = hub.focusedNPC;
        bribeFrame_ = bot.frame();
      }
      bot.tap(*pick->rect);
    }
    bot.wait(90);
    // Done here: the next goal is picked once the menus are answered.
    if (forGoal) {
      goal_ = Goal::Ride;
      goalText_.clear();
      target_.reset();
    }
    return true;
  }
  return false;
}

void OverworldBrain::reportOutcome(Autoplayer& bot, overworld& hub, const GlobalSave* gs) {
  if (pendingOutcome_.empty() || !gs || hub.actionMenuShown() || hub.dialogueShown() ||
      !outcomeSeen(pendingOutcome_, lootBefore_, gs->_loot, gs->notoriety != notorietyBefore_))
    return;
  const std::string kind = outcomeKind(gs->_loot);
  if (kind == "bury") pendingOutcome_ = "buries loot at the bank";
  if (kind == "dig-up") pendingOutcome_ = "digs up loot at the bank";
  // The store's word, in the journal's: what was bought or sold.
  if (pendingOutcome_ == "bought" || pendingOutcome_ == "sold")
    if (const Visit* v = visitFor(kind)) pendingOutcome_ = v->text;
  if (kind == "dig-up" || pendingKind_.rfind("buy-", 0) == 0 || pendingKind_.rfind("sell-", 0) == 0)
    kindsDone_[kind]++;
  bot.act(kind, pendingOutcome_ + " in " +
                    townOf(hub, hub.rider ? hub.rider->transform().position() : Vector3{}) +
                    ", loot " + std::to_string(lootBefore_) + " -> " + std::to_string(gs->_loot) +
                    ", notoriety " + std::to_string(notorietyBefore_) + " -> " +
                    std::to_string(gs->notoriety));
  pendingOutcome_.clear();
}

void OverworldBrain::watchClicked(Autoplayer& bot, overworld& hub) {
  if (!clicked_ || clicked_->NPCstyle == Style::wantedSign) return;
  const bool hidden =
      clicked_->NPCstyle == Style::Hidezone && hub.rider && hub.rider->animTag(owanim::tagHiding);
  const bool heard = clicked_->NPCstyle == Style::totem && hub.cutsceneRunning;
  if (hidden || heard) {
    const std::string town = townOf(hub, hub.rider ? hub.rider->transform().position() : Vector3{});
    bot.act(hidden ? "hide" : "totem",
            hidden ? "hides in " + town : "hears the totem's advice near " + town);
    if (hidden) hideFrame_ = bot.frame();
    clicked_.reset();
    goal_ = Goal::Ride;
    goalText_.clear();
    target_.reset();
  } else if (bot.frame() - clickedFrame_ > 400) {
    clicked_.reset();
  }
}

bool OverworldBrain::answerBigMap(Autoplayer& bot, overworld& hub) {
  // The big map holds the game: it is answered before anything else (an open map whatever
  // opened it).
  if (hub.owMM && hub.owMM->set >= 2 && goal_ != Goal::BigMap) {
    goal_ = Goal::BigMap;
    mapSteps_ = 1;
  }
  if (goal_ != Goal::BigMap) return false;
  owMinimap* map = hub.owMM.get();
  const RectTransform* mask = hub.HUD.minimapMask.get();
  const bool open = map && map->set >= 2;
  if (map && (open || (mask && bot.onScreen(*mask) && mapSteps_ == 0))) {
    const Input& in = bot.engine().input();
    if (!open) {
      // The map sits in the upper right: dragged left, it opens.
      bot.act("big-map", "drags the map out");
      const Vector2 c = Autoplayer::centreOf(*mask);
      bot.drag(c, c + Vector2{-320.0f, 40.0f}, 15);
    } else if (!map->wayPointSet && mapSteps_ < 4) {
      bot.act("waypoint", "touches the big map for a waypoint");
      bot.tap({static_cast<float>(in.screenWidth()) * bot.random().range(0.35f, 0.65f),
               static_cast<float>(in.screenHeight()) * bot.random().range(0.35f, 0.65f)});
    } else {
      if (map->wayPointSet && !waypointReported_) {
        waypointReported_ = true;
        bot.act("waypoint-set", "has a waypoint on the big map");
      }
      // Back to the ride: the map's back button (or, on a desktop, the slash key).
      RectTransform* back = map->BMRef.backBtn.get();
      if (back && bot.onScreen(*back) && (in.isMobile() || mapSteps_ % 2 == 0))
        bot.tap(*back);
      else if (!in.isMobile())
        bot.press(Key::Slash);
    }
    ++mapSteps_;
    bot.wait(40);
    return true;
  }
  goal_ = Goal::Ride;
  goalText_.clear();
  return false;
}

bool OverworldBrain::waitOutInterruptions(Autoplayer& bot, overworld& hub) {
  if (!hub.TimesToPause() && !hub.cutsceneRunning && !hub.leavingOverworld) return false;
  // A tutorial page: its "next" button; a helper scene or a fade: a tap now and then.
  for (standaloneTuts* tut : bot.engine().findObjectsOfType<standaloneTuts>())
    if (tut->nextBtn && bot.onScreen(*tut->nextBtn)) {
      bot.act("tutorial", "turns the tutorial page");
      bot.tap(*tut->nextBtn);
      bot.wait(60);
      return true;
    }
  const Input& in = bot.engine().input();
  bot.tap(
      {static_cast<float>(in.screenWidth()) * 0.5f, static_cast<float>(in.screenHeight()) * 0.5f});
  bot.wait(45);
  return true;
}

bool OverworldBrain::clickTarget(Autoplayer& bot, overworld& hub, GlobalSave* gs, float d) {
  // Close enough and in focus: click it (lawmen are ridden into instead).
  if (target_->NPCstyle == Style::law || (target_->inRange <= 0.0f && d >= 8.0f)) return false;
  // With the D-pad, characters and places are spoken to through the talk button once in
  // focus.
  RectTransform* talk = hub.UIA.chatBtn.get();
  const bool padTalk = usesPad(bot);
  if (padTalk && (hub.focusedNPC.get() != target_.get() || !talk || !bot.onScreen(*talk) ||
                  talk->localScale().x < 0.99f)) {
    steerTowards(bot, target_->transform().position());
    return true;
  }
  Camera* cam = Camera::main(bot.engine());
  if (!cam && !padTalk) return false;
  // The first click aims at its middle; later ones here and there on it, for a neighbour's
  // roof may stand in front of it.
  Random& rng = bot.random();
  const bool first = clickTarget_ != target_.get();
  clickTarget_ = target_.get();
  const Vector3 aim =
      first ? Vector3{0, 1.2f, 0}
            : Vector3{rng.range(-1.5f, 1.5f), rng.range(0.3f, 2.5f), rng.range(-1.5f, 1.5f)};
  const Vector3 s =
      cam ? cam->worldToScreenPoint(target_->transform().position() + aim) : Vector3{0, 0, 1};
  if (s.z <= 0.0f && !padTalk) return false;
  // A shop counts as visited once something is bought there.
  if (const Visit* v = visitFor(goalText_); !v || !isBuy(*v)) kindsDone_[goalText_]++;
  bot.act("select",
          std::string("clicks the ") + std::string(overworldNPC::styleName(target_->NPCstyle)));
  // Hideouts, posters and totems act without a menu.
  const Style st = target_->NPCstyle;
  if (st == Style::Hidezone || st == Style::wantedSign || st == Style::totem) {
    clicked_ = target_;
    clickedFrame_ = bot.frame();
    if (st == Style::wantedSign && gs) {
      lootBefore_ = gs->_loot;
      notorietyBefore_ = gs->notoriety;
      pendingOutcome_ = "tears down a poster";
      pendingKind_ = "tear-poster";
    }
  }
  if (padTalk)
    bot.tap(*talk);
  else
    bot.tap({s.x, s.y});
  bot.wait(40);
  return true;
}

void OverworldBrain::think(Autoplayer& bot) {
  overworld* hub = bot.engine().findObjectOfType<overworld>();
  if (!hub) {
    bot.wait(30);
    return;
  }
  GlobalSave* gs = GlobalSave::GSinstance(bot.engine());
  watchBribe(bot, *hub);
  reportOutcome(bot, *hub, gs);
  watchClicked(bot, *hub);
  if (answerMenus(bot, *hub)) return;
  if (answerBigMap(bot, *hub)) return;
  if (waitOutInterruptions(bot, *hub)) return;
  const Vector3 here = hub->rider ? hub->rider->transform().position() : Vector3{};
  townsVisited_.insert(townOf(*hub, here));
  if (watchPursuit(bot, *hub, here)) return;

  if (goal_ == Goal::Pause) {
    if (hub->HUD.pauseBtn) {
      pauseSteps_ = 0;
      bot.tap(*hub->HUD.pauseBtn);
    }
    bot.wait(40);
    goal_ = Goal::Ride;
    goalText_.clear();  // a new goal once the menu is done
    return;
  }

  if (throwOil(bot, *hub, here)) return;
  // An oil pickup taken: the bar fills (or a tube is added).
  if (goal_ == Goal::Oil &&
      (!oilTarget_ || hub->oil.oilPiece + hub->oil.oilTubes * 1000 != oilBefore_)) {
    if (oilTarget_)
      bot.act("take-oil", "takes oil, " + std::to_string(hub->oil.oilTubes) + " tubes and " +
                              std::to_string(hub->oil.oilPiece) + " pieces");
    goalText_.clear();
  }
  // A new goal when there is none, it is reached, or no progress is made for a while.
  const bool stale = bot.frame() - bestFrame_ > 900 || bot.frame() - goalFrame_ > 9000;
  // A town the horse could not get nearer to for a while is left out of the next few picks
  // (the straight way may run into a cliff the paths do not know).
  if (stale && goal_ == Goal::Ride && !goalText_.empty() && !isStoryKind(goalText_)) {
    unreachable_[goalText_] = bot.frame();
    bot.act("give-up", "gives up riding to " + goalText_);
  }
  // A story place the horse could not get nearer to is left for a while, likewise.
  if (stale && isStoryKind(goalText_)) {
    storyUnreachable_[goalText_ == "final-gate" || !target_ ? goalText_ : storyPlace(*target_)] =
        bot.frame();
    bot.act("give-up", "gives up the ride for the story's " + goalText_);
  }
  auto destination = [&] {
    if (target_) return target_->transform().position();
    if (oilTarget_) return oilTarget_->transform().position();
    return destination_;
  };
  Vector3 dest = destination();
  if ((goal_ == Goal::Visit && !target_) || (goal_ == Goal::Oil && !oilTarget_) || stale ||
      (goal_ == Goal::Ride &&
       flatDistance(here, dest) < (goalText_ == "final-gate" ? 2.0f : 15.0f)) ||
      goalText_.empty()) {
    pickGoal(bot, *hub);
    dest = destination();
  }
  const float d = flatDistance(here, dest);
  if (d < bestDistance_ - 1.0f) {
    bestDistance_ = d;
    bestFrame_ = bot.frame();
  }
  if (goal_ == Goal::Visit && target_ && clickTarget(bot, *hub, gs, d)) return;
  steerTowards(bot, dest);
}

}  // namespace drovan
