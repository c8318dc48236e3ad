/*
 * Fixed layout tables of the overworld, from which the ground builder works out heights, biomes
 * and colours. Coordinates are pairs of world x and z in metres, with +z north. Each table is a
 * function-local static, built once on the first call even if several threads ask together, then
 * shared read-only by reference. Shoreline and snow line are formulas, so they can be asked at any
 * point without a grid. Tables lean on each other by position and by index, so moving a place or
 * reordering a list reaches further than its own entry.
 */
#include "content/WorldLayout.h"

#include <cmath>

namespace drovan::world {

namespace {
using S = ShopKind;
}

// Order is part of the data: roads name their ends by index here, and town levels and cached
// headings are stored by the same index. Insert new towns at the end, or renumber the roads. Code
// that finds a town's index by its address needs a reference into this very vector, not a copied
// TownPlan.
const std::vector<TownPlan>& towns() {
  // Ines and Cazador keep the coast, Pau the wet woods, Ismael the foot of the snow, LosMarti
  // the eastern plains, LosPuercos the river, Peor the desert, Montero the pastures and Cadena,
  // the largest, the crossroads of the south.
  static const std::vector<TownPlan> t = {
      {"Ines",
       "Ines",
       "WELCOME TO THE CITY OF",
       {-515, 300},
       170,
       TownStyle::Coastal,
       11,
       100,
       {10, 22},
       5,
       1,
       6,
       "town_Ines",
       false,
       {S::gunShop, S::market, S::horseStableFair}},
      {"Pau",
       "Pau",
       "WELCOME TO THE TOWN OF",
       {-225, 405},
       100,
       TownStyle::Timber,
       23,
       80,
       {3, 9},
       4,
       1,
       7,
       "town_Pau",
       false,
       {S::market, S::horseStableCheap}},
      {"Ismael",
       "Ismael",
       "WELCOME TO THE CITY OF",
       {215, 360},
       75,
       TownStyle::Mining,
       37,
       90,
       {6, 15},
       4,
       1,
       4,
       "town_Ismael",
       false,
       {S::gunSales, S::horseStableRare, S::market}},
      {"LosMarti",
       "Los Marti",
       "WELCOME TO THE CITY OF",
       {475, 105},
       15,
       TownStyle::Prairie,
       41,
       90,
       {5, 12},
       4,
       1,
       3,
       "town_LosMarti",
       false,
       {S::horseStableFarm, S::horseSales, S::market}},
      {"LosPuercos",
       "Los Puercos",
       "WELCOME TO THE CITY OF",
       {-135, 85},
       5,
       TownStyle::River,
       53,
       100,
       {6, 14},
       5,
       2,
       5,
       "town_LosPuercos",
       true,
       {S::gunShop, S::market}},
      {"Peor",
       "Peor",
       "YOU HAVE ARRIVED IN",
       {-230, -340},
       120,
       TownStyle::Desert,
       67,
       80,
       {3, 8},
       4,
       2,
       1,
       "town_Peor",
       true,
       {S::gunSales, S::horseStableCheap}},
      {"Cazador",
       "Cazador",
       "WELCOME TO THE CITY OF",
       {-525, -235},
       15,
       TownStyle::Coastal,
       71,
       90,
       {6, 13},
       4,
       2,
       5,
       "town_Cazador",
       true,
       {S::market, S::horseSales}},
      {"Montero",
       "Montero",
       "WELCOME TO THE CITY OF",
       {395, -385},
       60,
       TownStyle::Ranch,
       83,
       100,
       {7, 16},
       5,
       2,
       3,
       "town_Montero",
       true,
       {S::horseStableFarm, S::horseStableFair, S::market}},
      {"Cadena",
       "Cadena",
       "WELCOME TO THE CITY OF",
       {95, -175},
       90,
       TownStyle::Capital,
       97,
       120,
       {12, 26},
       6,
       2,
       4,
       "town_Cadena",
       true,
       {S::gunShop, S::gunSales, S::horseStableRare, S::horseSales, S::market}},
  };
  return t;
}

// The two numbers are indices into towns() and are used unchecked. Bends must run from the first
// town to the second, because the first bend picks which street end the road leaves by and the
// last bend picks the end it arrives at. For Cazador - Ines, the bend {-585, 150} lies ahead of
// Ines' heading of 170 degrees, so the road joins the forward end of that street.
const std::vector<RoadPlan>& roads() {
  static const std::vector<RoadPlan> r = {
      {0, 1, {{-380, 330}}},               // Ines - Pau, through the woods
      {1, 2, {{-60, 420}, {80, 390}}},     // Pau - Ismael, along the foothills
      {2, 3, {{360, 250}}},                // Ismael - LosMarti, past the caves
      {1, 4, {{-190, 250}}},               // Pau - LosPuercos
      {4, 8, {{-20, -40}}},                // LosPuercos - Cadena, fording the river
      {3, 8, {{290, -60}}},                // LosMarti - Cadena, over the plains
      {8, 7, {{250, -300}}},               // Cadena - Montero
      {8, 5, {{-70, -280}}},               // Cadena - Peor
      {5, 6, {{-390, -300}}},              // Peor - Cazador
      {6, 0, {{-590, -60}, {-585, 150}}},  // Cazador - Ines, the coast road, fording the mouth
      {3, 7, {{520, -160}}},               // LosMarti - Montero
      {4, 6, {{-330, -60}}},               // LosPuercos - Cazador
  };
  return r;
}

// Points run downstream, since the flow direction is taken from each point to the next. Level and
// half width are interpolated along a segment: halfway from {-40, 380} to {-30, 260} the water
// stands at 10.75 and the half width is 8.5. The last segment crosses the shoreline, so the
// channel is cut on through the beach.
const std::vector<RiverPoint>& river() {
  // From the spring lake below the snow, south past LosPuercos, then west to the sea north of
  // Cazador; the water drops about 14 m on the way.
  static const std::vector<RiverPoint> r = {
      {{-10, 470}, 13.0f, 7},   {{-40, 380}, 11.5f, 8},   {{-30, 260}, 10.0f, 9},
      {{-45, 150}, 8.5f, 10},   {{-25, 40}, 7.0f, 11},    {{-10, -50}, 6.0f, 11},
      {{-70, -130}, 5.0f, 12},  {{-200, -145}, 4.0f, 12}, {{-350, -115}, 3.0f, 13},
      {{-480, -125}, 1.6f, 14}, {{-610, -135}, 0.5f, 16}, {{-760, -140}, 0.0f, 20},
  };
  return r;
}

// Each pool carves a bowl 0.3 m below its level at the rim and 1.7 m at the centre, so the spring
// lake's bed is at 11.3 or lower there before later levelling. Its level matches the river's first
// point; change both together.
const std::vector<PoolPlan>& pools() {
  static const std::vector<PoolPlan> p = {
      {{-10, 490}, 34, 13.0f},  // the spring lake
      {{-300, 215}, 22, 4.0f},  {{-345, 250}, 16, 4.0f},
      {{-265, 175}, 14, 4.0f},  {{-335, 180}, 12, 4.0f},  // the swamp's pools
      {{430, -300}, 15, 11.0f},                           // Montero's stock pond
  };
  return p;
}

// The nearest seed wins after the point is shifted by up to 60 m of noise on each axis; on a tie
// the earlier entry stays. Snow and Beach have no seeds because the snow line, great height and
// the coast override this choice afterwards.
const std::vector<BiomeSeed>& biomeSeeds() {
  static const std::vector<BiomeSeed> b = {
      {Biome::Plains, {250, 100}},     {Biome::Plains, {80, 230}},
      {Biome::Plains, {330, -60}},     {Biome::Plains, {-60, -20}},
      {Biome::Grassland, {420, -260}}, {Biome::Grassland, {560, -380}},
      {Biome::Grassland, {-140, 120}}, {Biome::Forest, {-400, 400}},
      {Biome::Forest, {-500, 230}},    {Biome::Forest, {-250, 470}},
      {Biome::Swamp, {-310, 215}},     {Biome::Desert, {-200, -470}},
      {Biome::Desert, {60, -500}},     {Biome::Desert, {-330, -330}},
      {Biome::Desert, {-40, -330}},    {Biome::Badlands, {660, -120}},
      {Biome::Badlands, {640, 260}},   {Biome::Badlands, {420, -640}},
      {Biome::Mountain, {-560, 580}},  {Biome::Mountain, {-600, 450}},
      {Biome::Mountain, {430, 330}},   {Biome::Mountain, {560, 520}},
      {Biome::Plains, {150, -150}},    {Biome::Grassland, {-420, -20}},
      {Biome::Plains, {-360, -180}},
  };
  return b;
}

// Stays between -654 and -626; at z = 0 it is about -635.8. Smaller x is sea. Height, beach biome
// and the underwater test all measure from this line, so they shift together.
float coastX(float z) {
  return -640.0f + 9.0f * std::sin(z * 0.013f) + 5.0f * std::sin(z * 0.041f + 1.0f);
}

// Mesa heights are added to the hills beneath, so overlapping mesas would stack.
const std::vector<MesaPlan>& mesas() {
  static const std::vector<MesaPlan> m = {
      {{-380, -560}, 45, 34}, {{-70, -620}, 60, 46}, {{160, -650}, 50, 40},  {{560, -610}, 70, 50},
      {{680, -420}, 55, 42},  {{690, -150}, 50, 38}, {{700, 130}, 55, 44},   {{650, 380}, 45, 36},
      {{-120, -450}, 22, 26}, {{300, -560}, 30, 30}, {{-280, -610}, 40, 32},
  };
  return m;
}

// Each position gets a clearing, level for 14 m and blended out by 34 m.
const std::vector<ZonePlan>& huntingZones() {
  static const std::vector<ZonePlan> z = {
      {hRegions::plains,
       {250, 95},
       200,
       "THE OPEN PLAINS",
       "Bison and quail graze the long grass. Hunting here weakens Ismael and Los Marti."},
      {hRegions::desert,
       {-150, -500},
       20,
       "RED DESERT",
       "Rabbits, wolves and quail among the mesas. Hunting here weakens Peor."},
      {hRegions::grasslands,
       {470, -250},
       250,
       "GREEN PASTURES",
       "Lambs, turkeys and deer on the rolling grass. Hunting here weakens Montero."},
      {hRegions::forest,
       {-405, 415},
       110,
       "PINE WOODS",
       "Bears, moose and deer under the pines. Hunting here weakens Ines and Pau."},
      {hRegions::swampforest,
       {-300, 250},
       160,
       "THE BAYOU",
       "Frogs and deer in the wet woods. Hunting here weakens Pau."},
      {hRegions::coastal,
       {-605, 55},
       90,
       "THE COAST",
       "Gulls and frogs along the shore. Hunting here weakens Ines and Cazador."},
      {hRegions::river,
       {-45, -15},
       270,
       "RIVER BEND",
       "Deer and moose come down to drink. Hunting here weakens Los Puercos."},
      {hRegions::mountain,
       {-520, 470},
       150,
       "GREY MOUNTAINS",
       "Wolves and bears among the rocks. Hunting here weakens Ines."},
      {hRegions::snowcap,
       {-130, 520},
       180,
       "SNOWCAP RIDGE",
       "Wolf packs in the snow. Hunting here weakens Pau and Ismael."},
      {hRegions::snowpeak,
       {250, 525},
       200,
       "THE HIGH PEAKS",
       "Wolves and moose under the peaks. Hunting here weakens Ismael."},
      {hRegions::caves,
       {430, 290},
       220,
       "THE CAVES",
       "Bears den in the caves. Hunting here weakens Ismael and Los Marti."},
  };
  return z;
}

// These clearings are laid after the hunting zones'. The shack is about 29 m from the bayou zone's
// centre, so it pulls the ground there some 15% towards its own level.
const std::vector<HideoutPlan>& wildHideouts() {
  static const std::vector<HideoutPlan> h = {
      {"cabin", {-430, 340}, 60, "TRAPPER'S CABIN", "An empty cabin deep in the pines."},
      {"cave", {455, 315}, 250, "CAVE MOUTH", "The rock hides a rider from the whole valley."},
      {"rocks", {-175, -530}, 30, "RED ROCKS", "A cleft in the rocks, out of the wind and sight."},
      {"shack", {-285, 275}, 120, "BAYOU SHACK", "A leaning shack on stilts above the mud."},
      {"pines", {-70, 505}, 200, "SNOWY PINES", "Thick firs under the snow line."},
      {"gully", {300, -150}, 80, "DRY GULLY", "A dry wash deep enough to hide a horse."},
  };
  return h;
}

const std::vector<TotemPlan>& totems() {
  static const std::vector<TotemPlan> t = {
      {{-30, 395}, 0, "OLD TOTEM", "The carved post remembers how this began."},
      {{300, 30}, 4, "PLAINS TOTEM", "The carved post remembers the first chapter."},
      {{-330, -420}, 5, "DESERT TOTEM", "The carved post remembers the second chapter."},
  };
  return t;
}

const std::vector<Vector2>& oilSeeps() {
  static const std::vector<Vector2> o = {
      {-100, -390}, {40, -470},  {300, -90}, {530, -40}, {-390, -300},
      {200, 190},   {560, -300}, {-20, 280}, {120, 40},  {-450, 100},
  };
  return o;
}

// The position is the brink and the heading is the way the drop faces. Behind it the shelf is
// level for 24 m, then ramps down over 46 m: 47 m back it is halfway between shelf and ground.
// Shelves only raise ground and are applied last, over yards and clearings.
const std::vector<LedgePlan>& ledges() {
  static const std::vector<LedgePlan> l = {
      {{175, 10}, 200, 26, 4.5f},    // a shelf above the plains
      {{-40, -360}, 160, 24, 5.0f},  // a desert shelf east of Peor
      {{320, -240}, 120, 24, 4.0f},  // a bluff above the pastures
      {{-470, 450}, 210, 22, 4.5f},  // a rock step in the woods
  };
  return l;
}

// Nearly in line with Peor's main street, about 59 m forward of its centre; it does not follow if
// Peor is moved or turned.
Vector2 undertakerSpot() {
  return {-180, -372};
}

// Well north of the snow line, whose noisy edge reaches z = 516 at most, so the gate stands in
// snow.
Vector2 finalGate() {
  return {60, 640};
}

// Ranges from 438 to 502; at x = 0 it is about 479. The northern range starts to rise 140 m south
// of it, so shifting this line moves the mountains as well as the snow.
float snowLineZ(float x) {
  return 470.0f + 22.0f * std::sin(x * 0.011f) + 10.0f * std::sin(x * 0.037f + 2.0f);
}

}  // namespace drovan::world
