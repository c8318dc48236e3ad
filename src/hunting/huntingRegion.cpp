// huntingRegion: the city-impact panel, the spawn tables of the eleven regions and the weak
// towns at the end of a hunt.

#include "hunting/huntingRegion.h"

#include <algorithm>
#include <cmath>

#include "hunting/getRegionInterests.h"
#include "hunting/huntingMaster.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

using S = huntingRegion::SpawnType;
using N = huntingRegion::nimals;

// Indexed by the numeric value of nimals, so the order must match the enum's; awake also builds
// the default template names from these strings.
constexpr const char* kNimalNames[huntingRegion::kNimalCount] = {
    "bear",   "bison", "deer",   "frog",   "lamb", "moose",
    "pigeon", "quail", "rabbit", "turkey", "wolf"};

}  // namespace

// Casts the species to its enum value and looks it up; a value outside 0..10 yields an empty
// string, never null, so callers can append the result to a std::string directly.
const char* huntingRegion::nimalName(nimals n) {
  const int i = static_cast<int>(n);
  return i >= 0 && i < kNimalCount ? kNimalNames[i] : "";
}

// The shares are independent percentages and need not total 100: desert adds up to 110 and
// mountain to 50. A region value outside the cases gives nine zeros, which greys every bar on the
// panel.
std::array<int, 9> huntingRegion::regionShares(hRegions region) {
  switch (region) {
    case hRegions::plains:
      return {0, 0, 35, 35, 10, 0, 0, 10, 10};
    case hRegions::desert:
      return {0, 0, 0, 0, 0, 70, 20, 20, 0};
    case hRegions::grasslands:
      return {0, 0, 0, 0, 0, 15, 0, 70, 0};
    case hRegions::forest:
      return {40, 40, 0, 0, 0, 20, 0, 0, 0};
    case hRegions::swampforest:
      return {0, 70, 0, 0, 30, 0, 0, 0, 0};
    case hRegions::coastal:
      return {70, 15, 0, 0, 0, 15, 30, 0, 0};
    case hRegions::river:
      return {0, 0, 0, 0, 70, 0, 0, 0, 30};
    case hRegions::mountain:
      return {50, 0, 0, 0, 0, 0, 0, 0, 0};
    case hRegions::snowcap:
      return {0, 20, 20, 0, 0, 0, 0, 0, 0};
    case hRegions::snowpeak:
      return {10, 20, 35, 0, 0, 0, 0, 0, 0};
    case hRegions::caves:
      return {0, 0, 50, 50, 0, 0, 0, 0, 0};
  }
  return {};
}

// Fields run species, chance in nine, maximum amount, placement, good weather only. The plains
// bison line thus makes four attempts at frequency 1, each passing on 8 rolls out of 9, all around
// one shared point. An unlisted region returns an empty table and spawns nothing.
std::vector<huntingRegion::SpawnLine> huntingRegion::regionSpawns(hRegions region,
                                                                  bool grasslandsHerd) {
  switch (region) {
    case hRegions::plains:
      return {{N::bison, 8, 4, S::pack, true},
              {N::quail, 8, 5, S::sky, true},
              {N::rabbit, 6, 3, S::random, false}};
    case hRegions::desert:
      return {{N::rabbit, 8, 4, S::random, false},
              {N::wolf, 6, 2, S::random, false},
              {N::quail, 8, 5, S::sky, true}};
    case hRegions::grasslands: {
      std::vector<SpawnLine> lines;
      // The herd replaces the deer rather than joining them; the rabbit, pigeon and quail lines
      // are added in both cases.
      if (grasslandsHerd) {
        lines.push_back({N::lamb, 8, 5, S::pack, true});
        lines.push_back({N::turkey, 5, 4, S::pack, true});
      } else {
        lines.push_back({N::deer, 4, 2, S::random, false});
      }
      lines.push_back({N::rabbit, 8, 4, S::random, false});
      lines.push_back({N::pigeon, 8, 3, S::sky, true});
      lines.push_back({N::quail, 8, 3, S::sky, true});
      return lines;
    }
    case hRegions::forest:
      return {{N::bear, 5, 1, S::random, false},
              {N::moose, 4, 1, S::random, false},
              {N::deer, 9, 3, S::random, true},
              {N::quail, 8, 5, S::sky, true},
              {N::frog, 7, 2, S::random, false}};
    case hRegions::swampforest:
      return {{N::frog, 9, 5, S::random, false},
              {N::deer, 3, 4, S::random, false},
              {N::quail, 5, 4, S::sky, false}};
    case hRegions::coastal:
      return {{N::pigeon, 8, 5, S::sky, true},
              {N::quail, 8, 5, S::sky, true},
              {N::frog, 7, 6, S::random, false}};
    case hRegions::river:
      return {{N::frog, 6, 3, S::random, false},
              {N::deer, 8, 3, S::random, true},
              {N::moose, 2, 2, S::random, false},
              {N::pigeon, 6, 3, S::random, true}};
    case hRegions::mountain:
      return {{N::bear, 3, 2, S::random, false},
              {N::wolf, 8, 5, S::pack, false},
              {N::quail, 8, 5, S::sky, true},
              {N::rabbit, 6, 2, S::random, false}};
    case hRegions::snowcap:
      return {{N::wolf, 8, 4, S::pack, true},
              {N::moose, 2, 3, S::random, false},
              {N::quail, 5, 4, S::sky, true}};
    case hRegions::snowpeak:
      return {{N::wolf, 6, 5, S::pack, false},
              {N::moose, 3, 3, S::random, false},
              {N::quail, 9, 4, S::sky, true}};
    case hRegions::caves:
      return {{N::bear, 5, 2, S::random, false},
              {N::pigeon, 8, 3, S::sky, true},
              {N::quail, 8, 3, S::sky, true}};
  }
  return {};
}

// Any sky other than these two, night and storm values included, keeps the lines flagged
// SpawnInGoodWeather from spawning.
bool huntingRegion::goodWeather(skyTypes sky) {
  return sky == skyTypes::GeneralDay || sky == skyTypes::SnowDay;
}

void huntingRegion::awake() {
  if (!gs) gs = GlobalSave::GSinstance(engine());
  // Only empty names are filled in, so template names already set are kept. Whether a template by
  // that name exists is tested later, in spawnCreature.
  for (int i = 0; i < kNimalCount; ++i)
    if (animalTemplates[static_cast<size_t>(i)].empty())
      animalTemplates[static_cast<size_t>(i)] = std::string("animal_") + kNimalNames[i];
  static constexpr const char* kTownLabels[9] = {
      "Ines", "Pau", "Ismael", "Los Marti", "Los Puercos", "Peor", "Cazador", "Montero", "Cadena"};
  // Must run before sortCityByPercent reorders theCities: gsHealthID records the town's original
  // index, which is how its health is still found after the sort. A town that already has a name
  // keeps its own gsHealthID too.
  for (size_t i = 0; i < theCities.size(); ++i)
    if (theCities[i].cityName.empty()) {
      theCities[i].cityName = kTownLabels[i];
      theCities[i].gsHealthID = static_cast<int>(i);
    }
}

void huntingRegion::regionID() {
  if (!gs) gs = GlobalSave::GSinstance(engine());
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  if (gs) CurrentRegions = gs->huntRegion;
  // Desert hunts have no storms. The change is written to the shared game state before any spawn
  // line tests the weather, so a StormDay becomes good weather and the desert quail may appear,
  // while a StormNight becomes an ordinary night, which still counts as bad.
  if (CurrentRegions == hRegions::desert && gs) {
    if (gs->SkyType == skyTypes::StormDay) gs->SkyType = skyTypes::GeneralDay;
    if (gs->SkyType == skyTypes::StormNight) gs->SkyType = skyTypes::GeneralNight;
  }
  // A repeated call still refreshes the region and the desert sky but stops here. Without this, a
  // second set of animals would be created and the shares would be dealt to towns the first sort
  // had already moved.
  if (spawned_) return;
  spawned_ = true;
  const std::array<int, 9> p = regionShares(CurrentRegions);
  sortCityByPercent(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  // The coin is tossed only in the grasslands, thanks to the short-circuit; 0 out of 0..1 picks
  // the herd, an even chance.
  const bool herd = CurrentRegions == hRegions::grasslands && random().range(0, 1) == 0;
  for (const SpawnLine& l : regionSpawns(CurrentRegions, herd))
    spawnCreature(l.species, l.spawnProbability, l.maxAmount, l.spawnProximity,
                  l.SpawnInGoodWeather);
}

void huntingRegion::spawnCreature(nimals species, int spawnProbability, int maxAmount,
                                  SpawnType spawnProximity, bool SpawnInGoodWeather) {
  if (!gs) gs = GlobalSave::GSinstance(engine());
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  // Without a game state the weather is unknown and the line spawns regardless.
  if (SpawnInGoodWeather && gs && !goodWeather(gs->SkyType)) return;
  const int idx = static_cast<int>(species);
  if (idx < 0 || idx >= kNimalCount) return;
  const std::string& templ = animalTemplates[static_cast<size_t>(idx)];
  // A species without a template is a normal case, logged as information, and the region's other
  // lines still spawn.
  if (templ.empty() || !engine().hasTemplate(templ)) {
    log().info(std::string("no ") + nimalName(species) + " in this hunt: no template \"" + templ +
               "\"");
    return;
  }
  const float frequency = gs ? gs->huntingFrequency : 1.0f;
  // The frequency scales the number of attempts, not the chance of each: 1.5 with a maxAmount of 4
  // gives six attempts. A frequency of zero or below ends the call here.
  const int count = Mathf::roundToInt(frequency * static_cast<float>(maxAmount));
  if (count <= 0) return;
  // Borrowed from the interest map rather than copied, and used only within this call.
  const std::vector<Vector3>* points = nullptr;
  if (hm && hm->GRI)
    points = &hm->GRI->interestsOnMap[getRegionInterests::kSpawn].interestLocations;
  if (!points || points->empty()) {
    log().warning(std::string("no spawn points in this hunt: no ") + nimalName(species) +
                  " spawned");
    return;
  }
  auto draw = [&]() -> Vector3 {
    // Integer range includes both ends, hence size - 1; the empty list has already been turned
    // away above.
    return (*points)[static_cast<size_t>(random().range(0, static_cast<int>(points->size()) - 1))];
  };
  // Drawn once per call so that all members of a pack gather round the same point; the other two
  // placements draw a fresh point for each animal.
  const Vector3 base = draw();
  // This height is added to the spawn point's own, not used as an absolute altitude: without a
  // marker, a point at y 12 puts the bird at 42.
  const float skyHeight = skyLevl ? skyLevl->transform().position().y : 30.0f;
  Transform* parent = animalParent ? &animalParent->transform() : nullptr;
  for (int n = 0; n < count; ++n) {
    // Rolls 1 to 9, so a probability of 8 fails only on a 9, a probability of 9 always passes and
    // 0 never does.
    if (random().range(1, 9) > spawnProbability) continue;
    Vector3 at;
    switch (spawnProximity) {
      case SpawnType::random: {
        const Vector3 b = draw();
        at = b + Vector3{static_cast<float>(random().range(-5, 4)), 0.0f,
                         static_cast<float>(random().range(-5, 4))};
        break;
      }
      case SpawnType::pack:
        // Whole-unit offsets from -15 to 14 keep two members of a pack at most 29 units apart on
        // each axis.
        at = base + Vector3{static_cast<float>(random().range(-15, 14)), 0.0f,
                            static_cast<float>(random().range(-15, 14))};
        break;
      case SpawnType::sky: {
        const Vector3 b = draw();
        const float i = static_cast<float>(random().range(-5, 4));
        const float j = static_cast<float>(random().range(-5, 4));
        at = {b.x + i, b.y + skyHeight, b.z + j};
        break;
      }
    }
    engine().instantiate(templ, at, Quaternion::identity(), parent);
  }
}

// Shares are assigned by position, so theCities must still be in owCities order on entry; the sort
// below destroys that order, and regionID therefore calls this only once.
void huntingRegion::sortCityByPercent(int Ines, int Pau, int Ismael, int LosMarti, int LosPuercos,
                                      int Peor, int Cazador, int Montero, int Cadena) {
  const int shares[9] = {Ines, Pau, Ismael, LosMarti, LosPuercos, Peor, Cazador, Montero, Cadena};
  for (size_t i = 0; i < theCities.size(); ++i)
    theCities[i].cityAffected = shares[i];
  // Ascending and stable, then reversed: among equal shares the later town comes first.
  std::stable_sort(
      theCities.begin(), theCities.end(),
      [](const citiesToSort& a, const citiesToSort& b) { return a.cityAffected < b.cityAffected; });
  // With the plains shares and the default names the order becomes Los Marti 35, Ismael 35, Cadena
  // 10, Montero 10, Los Puercos 10, then Cazador, Peor, Pau and Ines at 0.
  std::reverse(theCities.begin(), theCities.end());
  for (size_t i = 0; i < cityBars.size(); ++i) {
    cityHealthBars& row = cityBars[i];
    const citiesToSort& c = theCities[i];
    const std::string pct = std::to_string(c.cityAffected);
    if (row.cityLabel) {
      // The top row shows the bare town name and puts its percentage in the label's first child
      // text, if there is one; the other rows carry both in one string.
      if (i == 0) {
        row.cityLabel->text = c.cityName;
        Transform& lt = row.cityLabel->transform();
        if (lt.childCount() > 0)
          if (Text* sub = lt.getChild(0).gameObject().getComponent<Text>())
            sub->text = "Most affected City (" + pct + "%)";
      } else {
        row.cityLabel->text = c.cityName + " (" + pct + "%)";
      }
    }
    // healthID ties the row to its town's health, which update reads each frame; the row number
    // itself says nothing about the town.
    row.sharedPercent = c.cityAffected;
    row.healthID = c.gsHealthID;
    // Towns this hunt does not harm are greyed out but keep their row, and their bar still follows
    // their health.
    if (c.cityAffected < 1) {
      if (row.cityBar) row.cityBar->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
      if (row.cityLabel) row.cityLabel->outline = false;
    }
  }
}

void huntingRegion::update() {
  if (!gs) return;
  // Unscaled time keeps the bars moving when game time is slowed or stopped. The step is 0.25 at
  // 60 frames a second and is capped at 1 for long frames.
  const float t = std::min(1.0f, 15.0f * time().unscaledDeltaTime());
  for (cityHealthBars& row : cityBars) {
    if (!row.cityBar || row.healthID < 0 || row.healthID >= static_cast<int>(gs->cityHealth.size()))
      continue;
    // Health is held in percent and the fill as a fraction, so 75 aims at 0.75.
    const float target = gs->cityHealth[static_cast<size_t>(row.healthID)] / 100.0f;
    row.cityBar->fillAmount = Mathf::smoothStep(row.cityBar->fillAmount, target, t);
  }
}

// Sheriff entries 0..4 belong to towns 4..8, hence the offset of 4. A town at zero health has its
// entry raised to 1 only if that is still 0 or less, so further progress is never overwritten and
// repeated calls change nothing. These amounts feed helperCutscenes::sheriffPoints.
void huntingRegion::checkIfCityWeak() {
  if (!gs) gs = GlobalSave::GSinstance(engine());
  if (!gs) return;
  for (size_t k = 0; k < 5; ++k) {
    // Both lists are indexed, so the loop ends at whichever runs out first.
    if (k + 4 >= gs->cityHealth.size() || k >= gs->UL_sheriff.size()) break;
    if (gs->cityHealth[k + 4] <= 0.0f && gs->UL_sheriff[k].amountStored <= 0)
      gs->UL_sheriff[k].amountStored = 1;
  }
}

}  // namespace drovan
