// Every town's chase course as a table: its stretches north from the start, its landscape,
// its sky and what lies on the way. Ines rides the desert, Pau the grassland, Ismael the
// forest, Los Marti the swamp, Los Puercos the coast, Peor the river, Cazador the mountain
// pass, Montero and Cadena the snow.

#include <algorithm>

#include "content/ChaseCourseDef.h"
#include "content/SceneKit.h"

namespace drovan {

namespace {

// Open country between rails, hazards along it and props beside it.
CourseSection open(float z0, float z1, float width, float hazardEvery, int props, int far,
                   bool end = false) {
  // Fills the hazard window, the lane and the scatter ranges from the stretch's ends and width, so
  // a table row gives only what differs. A course that needs other values changes the returned
  // copy before pushing it, as `ines` does with its desert.
  CourseSection s;
  s.kind = CourseStretch::Open;
  s.z0 = z0;
  s.z1 = z1;
  s.width = width;
  // A stretch that starts at -110 gives max(-70, 60) = 60, while one from 600 gives max(640, 60) =
  // 640. The 40 leaves room after the previous stretch; the 60 matters only for the opening one.
  s.hazardFrom = std::max(z0 + 40.0f, 60.0f);  // the run-in stays clear
  s.hazardTo = z1 - 20.0f;
  s.hazardEvery = hazardEvery;
  // Half the width less a margin of 7 to the rail: 50 wide gives 18, 34 wide gives 10. It has to
  // stay above the lane of 4 set next, so a width of 22 or less would leave no room for hazards.
  s.hazardHalfWidth = width * 0.5f - 7.0f;
  s.hazardLane = 4.0f;
  s.hazardLo = 1.6f;
  s.hazardHi = 2.6f;
  s.endCap = end;
  s.props = props;
  s.propFrom = z0;
  s.propTo = z1;
  s.farProps = far;
  s.farFrom = z0;
  s.farTo = z1 + 20.0f;
  return s;
}

// Between walls, with a few rocks on the way.
CourseSection canyon(float z0, float z1, float width, float hazardEvery, int far = 0) {
  CourseSection s;
  s.kind = CourseStretch::Canyon;
  s.z0 = z0;
  s.z1 = z1;
  s.width = width;
  s.hazardFrom = z0 + 60.0f;
  s.hazardTo = z1 - 10.0f;
  s.hazardEvery = hazardEvery;
  // The margin to the cliff feet is 5. At 22 wide this gives 6, and with the lane of 3.5 the rocks
  // stand between 3.5 and 6 either side of the middle; at 17 wide or less that band would vanish.
  s.hazardHalfWidth = width * 0.5f - 5.0f;
  s.hazardLane = 3.5f;
  s.hazardLo = 1.4f;
  s.hazardHi = 2.2f;
  s.farProps = far;
  s.farFrom = z0;
  s.farTo = z1;
  return s;
}

// A band of water across the course from w0 to w1.
CourseSection ford(float z0, float z1, float width, float w0, float w1, int reeds, int props = 0) {
  CourseSection s;
  s.kind = CourseStretch::Ford;
  s.z0 = z0;
  s.z1 = z1;
  s.width = width;
  // The band has to lie inside z0 to z1, and what is left over is the dry bank: 1030 to 1070 in a
  // ford from 1000 to 1100 leaves 30 at each end. `hazardEvery` stays 0, so a ford gets no hazards
  // on the riding line.
  s.waterZ0 = w0;
  s.waterZ1 = w1;
  s.reeds = reeds;
  s.props = props;
  s.propFrom = z0;
  s.propTo = z1;
  return s;
}

// A town street with its ramps, platforms, crates and blocks.
CourseSection street(float z0, float z1, float width, std::vector<CourseFeature> features,
                     float breakableEvery, std::vector<CourseBlock> blocks) {
  CourseSection s;
  s.kind = CourseStretch::Street;
  s.z0 = z0;
  s.z1 = z1;
  s.width = width;
  s.features = std::move(features);
  s.breakableEvery = breakableEvery;
  // Block centres are given with y at half the height, which stands the block on the ground at y
  // 0: the trough is 1.0 tall and centred at 0.5, the wagon 2.4 tall and centred at 1.2.
  s.blocks = std::move(blocks);
  return s;
}

// Trip hazards across the stretch from `from` every `every` while below `to`.
CourseSection tripping(CourseSection s, float from, float to, float every) {
  // Takes the section by value and returns it, so it can wrap `open` directly or a section already
  // adjusted. The numbers passed in depend on that section's hazards: each course starts its trips
  // midway between two of them and spaces them by one or two hazard steps, so a trip never shares
  // a hazard's z. After a change to `hazardEvery` or z0 they need working out again.
  s.tripFrom = from;
  s.tripTo = to;
  s.tripEvery = every;
  return s;
}

// A ramp is low at z and reaches `height` at z + length. To ride up onto a platform, the platform
// must start at that z with the same height and x range: in `ines` 1180 + 20 = 1200, both 3 tall
// from -12 to 0. A different height or a gap would break the way up.
CourseFeature ramp(float z, float length, float height, float x0, float x1) {
  return {CourseFeature::Ramp, "ramp", z, length, height, x0, x1};
}
// The braces fill CourseFeature in the order of its fields, so reordering z, length, height, x0
// and x1 there would silently swap values here, all of them being floats.
CourseFeature platform(const char* name, float z, float length, float height, float x0, float x1) {
  return {CourseFeature::Platform, name, z, length, height, x0, x1};
}

// The paint lists are copied into each style that uses them. They are built during this file's
// static initialisation, so the first call of `chaseCourses` has to come after that, from running
// code and not from another file's global.
const std::vector<Color> kAdobe = {{0.62f, 0.42f, 0.30f, 1},
                                   {0.55f, 0.50f, 0.40f, 1},
                                   {0.70f, 0.60f, 0.45f, 1},
                                   {0.45f, 0.33f, 0.28f, 1},
                                   {0.66f, 0.52f, 0.36f, 1}};
const std::vector<Color> kTimber = {{0.42f, 0.30f, 0.20f, 1},
                                    {0.55f, 0.40f, 0.26f, 1},
                                    {0.36f, 0.26f, 0.18f, 1},
                                    {0.62f, 0.48f, 0.32f, 1}};
const std::vector<Color> kPainted = {{0.78f, 0.74f, 0.64f, 1},
                                     {0.50f, 0.60f, 0.66f, 1},
                                     {0.72f, 0.46f, 0.36f, 1},
                                     {0.86f, 0.82f, 0.70f, 1},
                                     {0.46f, 0.52f, 0.44f, 1}};

// The sections of a course are listed south to north and each starts exactly where the one before
// ends, here from -110 to 1800. Moving a boundary means changing both neighbours, and checking the
// bends, decks, loot bags and coins, which are given in z on their own.
ChaseCourseDef ines() {
  ChaseCourseDef c;
  c.scene = "chase_ines";
  c.seed = 1234u;
  CourseStyle& s = c.style;
  s.open = palette::sand;
  s.trail = palette::sand * 0.9f + palette::rust * 0.1f;
  s.street = palette::paperDark;
  s.cliff = palette::rust * 0.85f + palette::sand * 0.15f;
  s.rock = palette::rust * 0.6f + palette::sand * 0.3f;
  s.water = Color{0.30f, 0.52f, 0.62f, 0.8f};
  s.prop = s.propAccent = palette::sage;
  s.paints = kAdobe;

  // The open desert: boulders every 70 from 60, cacti and mesas.
  CourseSection desert = open(-110.0f, 600.0f, 50.0f, 70.0f, 70, 30);
  // Of these seven settings three differ from what `open` worked out: the lane, `propFrom` and
  // `farFrom`. The others repeat it, since 600 - 20 = 580, 50 * 0.5 - 7 = 18 and 600 + 20 = 620.
  desert.hazardFrom = 60.0f;
  desert.hazardTo = 580.0f;
  desert.hazardHalfWidth = 18.0f;
  // With no lane kept free, boulders may stand anywhere from -18 to 18, the middle included, so
  // holding the centre line is not enough here.
  desert.hazardLane = 0.0f;
  desert.propFrom = -60.0f;
  desert.farFrom = -40.0f;
  desert.farTo = 620.0f;
  // Trips fall at 235, 375 and 515, as the next at 655 is past 520. Boulders stand at 60, 130,
  // 200, 270 and so on, so 235 is midway between two.
  c.sections.push_back(tripping(desert, 235.0f, 520.0f, 140.0f));
  CourseSection gorge = canyon(600.0f, 1000.0f, 26.0f, 80.0f);
  gorge.hazardHalfWidth = 8.0f;
  gorge.hazardLane = 0.0f;
  c.sections.push_back(gorge);
  c.sections.push_back(ford(1000.0f, 1100.0f, 40.0f, 1030.0f, 1070.0f, 16));
  // The raised parts take one side of the 24-wide street, x -12 to 0 and later 2 to 12, so the
  // other side stays open for a rider who misses the ramp.
  c.sections.push_back(street(1100.0f, 1500.0f, 24.0f,
                              {ramp(1180.0f, 20.0f, 3.0f, -12.0f, 0.0f),
                               platform("platform", 1200.0f, 60.0f, 3.0f, -12.0f, 0.0f),
                               ramp(1380.0f, 14.0f, 2.2f, 2.0f, 12.0f),
                               platform("jumpTop", 1394.0f, 8.0f, 2.2f, 2.0f, 12.0f)},
                              37.0f,
                              {{"trough", {8.0f, 0.5f, 1300.0f}, {1.2f, 1.0f, 4.0f}},
                               {"wagon", {-7.0f, 1.2f, 1440.0f}, {3.0f, 2.4f, 6.0f}}}));
  // Only the last stretch of a course passes true, which closes its north end with a wall.
  CourseSection flats = open(1500.0f, 1800.0f, 50.0f, 60.0f, 30, 0, true);
  flats.hazardHalfWidth = 18.0f;
  flats.hazardLane = 0.0f;
  c.sections.push_back(flats);
  // Each bend fits inside a single open or canyon stretch, here 120 to 300 and 380 to 560 in the
  // desert, 660 to 940 in the gorge and 1560 to 1760 in the flats. Fords and streets stay straight
  // in every course, so keep that when moving a boundary.
  c.bends = {{120.0f, 300.0f, 28.0f},
             {380.0f, 560.0f, -28.0f},
             {660.0f, 940.0f, 35.0f},
             {1560.0f, 1760.0f, -25.0f}};
  c.decks = {30.0f, 300.0f, 640.0f, 980.0f, 1330.0f, 1560.0f};
  c.lootBags = {150.0f, 450.0f, 760.0f, 1150.0f, 1340.0f, 1700.0f};
  return c;
}

// Rolling grassland with a creek and a cattle town.
ChaseCourseDef pau() {
  ChaseCourseDef c;
  c.scene = "chase_pau";
  c.seed = 2101u;
  CourseStyle& s = c.style;
  s.open = Color{0.58f, 0.66f, 0.34f, 1};
  s.trail = Color{0.62f, 0.54f, 0.36f, 1};
  s.street = Color{0.60f, 0.50f, 0.36f, 1};
  s.cliff = Color{0.44f, 0.56f, 0.30f, 1};
  s.rock = Color{0.55f, 0.53f, 0.50f, 1};
  s.water = Color{0.32f, 0.55f, 0.66f, 0.8f};
  s.propAccent = Color{0.40f, 0.52f, 0.26f, 1};
  s.openSurface = "dirt";
  s.prop = Color{0.74f, 0.72f, 0.40f, 1};
  s.propKind = CourseProp::Grass;
  s.skyline = CourseSkyline::Hill;
  s.paints = kTimber;
  c.sections.push_back(
      tripping(open(-110.0f, 680.0f, 56.0f, 90.0f, 90, 24), 285.0f, 470.0f, 180.0f));
  c.sections.push_back(ford(680.0f, 760.0f, 56.0f, 700.0f, 730.0f, 20, 10));
  c.sections.push_back(open(760.0f, 1150.0f, 44.0f, 55.0f, 50, 14));
  c.sections.push_back(street(1150.0f, 1420.0f, 26.0f,
                              {ramp(1220.0f, 16.0f, 2.4f, 1.0f, 13.0f),
                               platform("loadingDock", 1236.0f, 30.0f, 2.4f, 1.0f, 13.0f)},
                              32.0f,
                              {{"cattlePen", {-8.0f, 0.8f, 1330.0f}, {4.0f, 1.6f, 8.0f}},
                               {"haywain", {6.0f, 1.2f, 1390.0f}, {3.0f, 2.4f, 6.0f}}}));
  c.sections.push_back(open(1420.0f, 1780.0f, 56.0f, 65.0f, 40, 12, true));
  c.coinWeave = 16.0f;
  c.coinTo = 1760.0f;
  c.bends = {{140.0f, 420.0f, -32.0f}, {800.0f, 1100.0f, 38.0f}, {1460.0f, 1740.0f, -28.0f}};
  c.decks = {30.0f, 260.0f, 560.0f, 900.0f, 1300.0f, 1550.0f};
  c.lootBags = {120.0f, 400.0f, 820.0f, 1180.0f, 1480.0f, 1700.0f};
  c.simpleChasers = {{-6.0f, 0.0f, -38.0f}, {6.0f, 0.0f, -42.0f}};
  return c;
}

// Pine forest: a narrow trail between the trees, stumps on it, a creek and a logging camp.
ChaseCourseDef ismael() {
  ChaseCourseDef c;
  c.scene = "chase_ismael";
  c.seed = 3307u;
  CourseStyle& s = c.style;
  s.open = Color{0.36f, 0.42f, 0.24f, 1};
  s.trail = Color{0.46f, 0.38f, 0.26f, 1};
  s.street = Color{0.48f, 0.40f, 0.28f, 1};
  s.cliff = Color{0.20f, 0.32f, 0.18f, 1};
  s.rock = Color{0.40f, 0.30f, 0.20f, 1};
  s.water = Color{0.26f, 0.44f, 0.48f, 0.8f};
  s.prop = Color{0.16f, 0.34f, 0.18f, 1};
  s.propAccent = Color{0.22f, 0.42f, 0.22f, 1};
  s.openSurface = s.trailSurface = "dirt";
  s.propKind = CourseProp::Pine;
  s.skyline = CourseSkyline::Hill;
  s.hazard = CourseHazard::Stump;
  s.paints = kTimber;
  CourseSection woods = open(-110.0f, 520.0f, 40.0f, 60.0f, 110, 16);
  // The rails are 20 from the middle, so the 110 trees share a strip 35 deep beside the course in
  // place of the 60 that the default of 80 would give, which makes the forest denser.
  woods.propFar = 55.0f;
  c.sections.push_back(tripping(woods, 210.0f, 460.0f, 120.0f));
  c.sections.push_back(ford(520.0f, 600.0f, 40.0f, 540.0f, 570.0f, 12, 16));
  CourseSection deep = open(600.0f, 1020.0f, 34.0f, 50.0f, 90, 10);
  deep.propFar = 50.0f;
  c.sections.push_back(tripping(deep, 715.0f, 920.0f, 100.0f));
  c.sections.push_back(street(1020.0f, 1290.0f, 24.0f,
                              {ramp(1080.0f, 16.0f, 2.6f, -12.0f, -1.0f),
                               platform("logDeck", 1096.0f, 40.0f, 2.6f, -12.0f, -1.0f)},
                              30.0f,
                              {{"logPile", {7.0f, 1.0f, 1200.0f}, {4.0f, 2.0f, 8.0f}},
                               {"sawHorse", {-6.0f, 0.7f, 1260.0f}, {3.0f, 1.4f, 2.0f}}}));
  CourseSection tail = open(1290.0f, 1700.0f, 40.0f, 55.0f, 90, 10, true);
  tail.propFar = 55.0f;
  c.sections.push_back(tail);
  c.coinWeave = 10.0f;
  c.coinTo = 1680.0f;
  c.bends = {{100.0f, 300.0f, 30.0f},
             {330.0f, 500.0f, -25.0f},
             {640.0f, 980.0f, -40.0f},
             {1320.0f, 1650.0f, 30.0f}};
  c.decks = {30.0f, 280.0f, 620.0f, 900.0f, 1150.0f, 1450.0f};
  c.lootBags = {160.0f, 430.0f, 700.0f, 1060.0f, 1320.0f, 1600.0f};
  return c;
}

// Swamp: dark mud, dead trees and bog pools to wade, a stilt village.
ChaseCourseDef losMarti() {
  ChaseCourseDef c;
  c.scene = "chase_losmarti";
  c.seed = 4409u;
  CourseStyle& s = c.style;
  s.open = Color{0.34f, 0.36f, 0.24f, 1};
  s.trail = Color{0.30f, 0.28f, 0.20f, 1};
  s.street = Color{0.36f, 0.32f, 0.22f, 1};
  s.cliff = Color{0.26f, 0.30f, 0.20f, 1};
  s.rock = Color{0.30f, 0.26f, 0.18f, 1};
  s.water = Color{0.28f, 0.36f, 0.24f, 0.85f};
  s.prop = Color{0.32f, 0.27f, 0.20f, 1};
  s.propAccent = Color{0.40f, 0.46f, 0.28f, 1};
  s.openSurface = s.trailSurface = "dirt";
  s.propKind = CourseProp::DeadTree;
  s.skyline = CourseSkyline::None;
  s.hazard = CourseHazard::Stump;
  s.paints = kTimber;
  c.sections.push_back(open(-110.0f, 220.0f, 46.0f, 70.0f, 40, 0));
  c.sections.push_back(ford(220.0f, 320.0f, 46.0f, 240.0f, 300.0f, 24, 12));
  // The window from 435 to 440 is shorter than the step of 50, so exactly one trip is laid, midway
  // between the hazards at 410 and 460.
  c.sections.push_back(tripping(open(320.0f, 520.0f, 40.0f, 50.0f, 30, 0), 435.0f, 440.0f, 50.0f));
  c.sections.push_back(ford(520.0f, 640.0f, 40.0f, 530.0f, 620.0f, 24, 12));
  c.sections.push_back(open(640.0f, 900.0f, 40.0f, 60.0f, 36, 0));
  c.sections.push_back(street(900.0f, 1170.0f, 22.0f,
                              {ramp(960.0f, 14.0f, 2.0f, 1.0f, 11.0f),
                               platform("boardwalkDeck", 974.0f, 36.0f, 2.0f, 1.0f, 11.0f)},
                              34.0f, {{"skiff", {-6.0f, 0.6f, 1100.0f}, {2.4f, 1.2f, 6.0f}}}));
  c.sections.push_back(ford(1170.0f, 1300.0f, 40.0f, 1190.0f, 1280.0f, 24, 12));
  c.sections.push_back(open(1300.0f, 1650.0f, 46.0f, 55.0f, 44, 0, true));
  c.coinWeave = 14.0f;
  c.coinTo = 1630.0f;
  c.bends = {{340.0f, 510.0f, 30.0f}, {660.0f, 880.0f, -35.0f}, {1320.0f, 1600.0f, 25.0f}};
  c.decks = {30.0f, 200.0f, 420.0f, 700.0f, 1050.0f, 1400.0f};
  c.lootBags = {140.0f, 360.0f, 760.0f, 980.0f, 1320.0f, 1560.0f};
  return c;
}

// The coast: pale beach sand, palms, the sea to the east, a harbour town and a tidal inlet.
ChaseCourseDef losPuercos() {
  ChaseCourseDef c;
  c.scene = "chase_lospuercos";
  c.seed = 5501u;
  CourseStyle& s = c.style;
  s.open = Color{0.93f, 0.86f, 0.66f, 1};
  s.trail = Color{0.84f, 0.76f, 0.58f, 1};
  s.street = Color{0.76f, 0.68f, 0.52f, 1};
  s.cliff = Color{0.78f, 0.70f, 0.52f, 1};
  s.rock = Color{0.52f, 0.48f, 0.42f, 1};
  s.water = Color{0.10f, 0.40f, 0.66f, 1.0f};
  s.prop = Color{0.36f, 0.56f, 0.28f, 1};
  s.propAccent = s.prop;
  s.propKind = CourseProp::Palm;
  s.skyline = CourseSkyline::Hill;
  s.seaEast = true;
  s.paints = kPainted;
  CourseSection beach = open(-110.0f, 620.0f, 50.0f, 80.0f, 50, 12);
  // The rails stand 25 out, so the palms get a strip only 13 deep. With `seaEast` open sea begins
  // beyond the east rail, and the default of 80 would reach far over it.
  beach.propFar = 38.0f;
  c.sections.push_back(tripping(beach, 260.0f, 430.0f, 160.0f));
  c.sections.push_back(street(620.0f, 920.0f, 24.0f,
                              {ramp(700.0f, 18.0f, 2.8f, -12.0f, 0.0f),
                               platform("pier", 718.0f, 50.0f, 2.8f, -12.0f, 0.0f)},
                              30.0f,
                              {{"netRack", {8.0f, 1.0f, 820.0f}, {1.5f, 2.0f, 5.0f}},
                               {"rowboat", {-7.0f, 0.6f, 880.0f}, {2.4f, 1.2f, 5.0f}}}));
  CourseSection dunes = open(920.0f, 1300.0f, 50.0f, 60.0f, 40, 10);
  dunes.propFar = 38.0f;
  c.sections.push_back(dunes);
  c.sections.push_back(ford(1300.0f, 1390.0f, 50.0f, 1320.0f, 1370.0f, 10));
  CourseSection point = open(1390.0f, 1760.0f, 50.0f, 60.0f, 30, 8, true);
  point.propFar = 38.0f;
  c.sections.push_back(point);
  c.coinTo = 1740.0f;
  c.bends = {{140.0f, 560.0f, -14.0f}, {960.0f, 1280.0f, 14.0f}};
  c.decks = {30.0f, 320.0f, 600.0f, 1000.0f, 1280.0f, 1550.0f};
  c.lootBags = {180.0f, 480.0f, 760.0f, 1120.0f, 1420.0f, 1680.0f};
  return c;
}

// The river: green banks, three crossings of the wide river, a gorge and a river town.
ChaseCourseDef peor() {
  ChaseCourseDef c;
  c.scene = "chase_peor";
  c.seed = 6607u;
  CourseStyle& s = c.style;
  s.open = Color{0.50f, 0.58f, 0.34f, 1};
  s.trail = Color{0.56f, 0.50f, 0.38f, 1};
  s.street = Color{0.58f, 0.50f, 0.38f, 1};
  s.cliff = Color{0.56f, 0.46f, 0.36f, 1};
  s.rock = Color{0.50f, 0.48f, 0.44f, 1};
  s.water = Color{0.26f, 0.50f, 0.64f, 0.8f};
  s.prop = Color{0.28f, 0.44f, 0.24f, 1};
  s.propAccent = Color{0.34f, 0.52f, 0.28f, 1};
  s.openSurface = "dirt";
  s.propKind = CourseProp::Pine;
  s.skyline = CourseSkyline::Hill;
  s.paints = kPainted;
  c.sections.push_back(open(-110.0f, 160.0f, 48.0f, 70.0f, 30, 10));
  c.sections.push_back(ford(160.0f, 260.0f, 48.0f, 175.0f, 245.0f, 20, 10));
  // No hazards here: the stretch is 60 long, and `open` makes the window start at 260 + 40 = 300
  // and end at 320 - 20 = 300, which is empty anyway.
  c.sections.push_back(open(260.0f, 320.0f, 48.0f, 0.0f, 10, 2));
  c.sections.push_back(ford(320.0f, 420.0f, 48.0f, 335.0f, 405.0f, 20, 10));
  c.sections.push_back(tripping(open(420.0f, 700.0f, 44.0f, 60.0f, 30, 10), 550.0f, 620.0f, 60.0f));
  c.sections.push_back(canyon(700.0f, 1000.0f, 24.0f, 70.0f));
  c.sections.push_back(ford(1000.0f, 1120.0f, 40.0f, 1010.0f, 1110.0f, 20));
  c.sections.push_back(street(1120.0f, 1420.0f, 24.0f,
                              {ramp(1200.0f, 16.0f, 2.6f, 1.0f, 12.0f),
                               platform("wharf", 1216.0f, 44.0f, 2.6f, 1.0f, 12.0f)},
                              36.0f,
                              {{"barrelStack", {-7.0f, 1.0f, 1350.0f}, {3.0f, 2.0f, 3.0f}}}));
  c.sections.push_back(ford(1420.0f, 1520.0f, 48.0f, 1440.0f, 1500.0f, 16));
  c.sections.push_back(open(1520.0f, 1780.0f, 48.0f, 60.0f, 30, 8, true));
  c.bends = {{440.0f, 680.0f, 30.0f}, {720.0f, 980.0f, -40.0f}, {1540.0f, 1760.0f, 20.0f}};
  c.decks = {30.0f, 280.0f, 560.0f, 860.0f, 1260.0f, 1560.0f};
  c.lootBags = {170.0f, 460.0f, 780.0f, 1140.0f, 1400.0f, 1700.0f};
  c.simpleChasers = {{7.0f, 0.0f, -40.0f}};
  return c;
}

// The mountain pass: grey rock, narrow passes between cliffs, rockfall, a mining camp.
ChaseCourseDef cazador() {
  ChaseCourseDef c;
  c.scene = "chase_cazador";
  c.seed = 7703u;
  CourseStyle& s = c.style;
  s.open = Color{0.56f, 0.54f, 0.48f, 1};
  s.trail = Color{0.50f, 0.47f, 0.42f, 1};
  s.street = Color{0.52f, 0.48f, 0.42f, 1};
  s.cliff = Color{0.46f, 0.44f, 0.42f, 1};
  s.rock = Color{0.40f, 0.38f, 0.36f, 1};
  s.water = Color{0.36f, 0.56f, 0.68f, 0.8f};
  s.prop = Color{0.24f, 0.36f, 0.24f, 1};
  s.propAccent = Color{0.90f, 0.92f, 0.96f, 1};
  s.openSurface = s.trailSurface = "dirt";
  s.propKind = CourseProp::Pine;
  s.skyline = CourseSkyline::Peak;
  s.paints = kTimber;
  c.sections.push_back(
      tripping(open(-110.0f, 360.0f, 40.0f, 55.0f, 40, 24), 197.5f, 320.0f, 110.0f));
  c.sections.push_back(canyon(360.0f, 760.0f, 22.0f, 60.0f, 10));
  c.sections.push_back(open(760.0f, 880.0f, 36.0f, 45.0f, 14, 10));
  c.sections.push_back(ford(880.0f, 960.0f, 36.0f, 895.0f, 935.0f, 6, 6));  // a mountain stream
  c.sections.push_back(street(960.0f, 1200.0f, 22.0f,
                              {ramp(1010.0f, 16.0f, 2.8f, -11.0f, 0.0f),
                               platform("oreChute", 1026.0f, 40.0f, 2.8f, -11.0f, 0.0f)},
                              30.0f, {{"oreCart", {6.0f, 0.9f, 1140.0f}, {2.4f, 1.8f, 4.0f}}}));
  c.sections.push_back(canyon(1200.0f, 1560.0f, 22.0f, 55.0f, 10));
  c.sections.push_back(open(1560.0f, 1760.0f, 40.0f, 50.0f, 20, 10, true));
  // The passes and the street are 22 wide, so a weave of 9 keeps the coins 2 clear of the walls.
  c.coinWeave = 9.0f;
  c.coinTo = 1740.0f;
  c.bends = {{120.0f, 340.0f, -20.0f},
             {380.0f, 560.0f, 35.0f},
             {580.0f, 740.0f, -35.0f},
             {1220.0f, 1540.0f, 40.0f}};
  c.decks = {30.0f, 300.0f, 620.0f, 900.0f, 1260.0f, 1600.0f};
  c.lootBags = {150.0f, 420.0f, 820.0f, 1100.0f, 1380.0f, 1680.0f};
  return c;
}

// The snow country: white ground, snowy pines, ice rocks, a frozen creek and a hut town.
ChaseCourseDef snowCourse(const char* scene, uint32_t seed, bool pass) {
  // Both snow courses share this look, the coins and the loot bags; `pass` picks the stretches,
  // the bends and the decks. The scene name and seed come in as arguments so that the two remain
  // distinct entries.
  ChaseCourseDef c;
  c.scene = scene;
  c.seed = seed;
  c.forceSnow = true;
  CourseStyle& s = c.style;
  s.open = Color{0.92f, 0.94f, 0.97f, 1};
  s.trail = Color{0.80f, 0.82f, 0.86f, 1};
  s.street = Color{0.70f, 0.68f, 0.66f, 1};
  s.cliff = Color{0.62f, 0.64f, 0.70f, 1};
  s.rock = Color{0.72f, 0.80f, 0.88f, 1};
  s.water = Color{0.74f, 0.86f, 0.94f, 0.9f};
  s.prop = Color{0.18f, 0.30f, 0.24f, 1};
  s.propAccent = Color{0.95f, 0.96f, 1.0f, 1};
  s.openSurface = s.trailSurface = "snow";
  s.propKind = CourseProp::SnowPine;
  s.skyline = CourseSkyline::Peak;
  s.hazard = CourseHazard::IceRock;
  s.paints = kTimber;
  if (pass) {
    // Cadena: up through the high pass to the fortress town.
    c.sections.push_back(
        tripping(open(-110.0f, 400.0f, 44.0f, 60.0f, 50, 24), 210.0f, 340.0f, 120.0f));
    c.sections.push_back(canyon(400.0f, 800.0f, 24.0f, 65.0f, 12));
    c.sections.push_back(ford(800.0f, 900.0f, 40.0f, 820.0f, 870.0f, 8));
    c.sections.push_back(street(900.0f, 1200.0f, 24.0f,
                                {ramp(980.0f, 18.0f, 3.0f, 1.0f, 12.0f),
                                 platform("rampart", 998.0f, 50.0f, 3.0f, 1.0f, 12.0f)},
                                34.0f, {{"sledge", {-7.0f, 0.8f, 1140.0f}, {2.6f, 1.6f, 5.0f}}}));
    // Hazards start at 1240 every 55, so 1377.5 is midway between 1350 and 1405; the trips come at
    // 1377.5, 1487.5 and 1597.5, the last just below 1600.
    c.sections.push_back(
        tripping(open(1200.0f, 1780.0f, 48.0f, 55.0f, 60, 20, true), 1377.5f, 1600.0f, 110.0f));
  } else {
    // Montero: a long snowfield, a frozen creek, the hut town and a gully.
    c.sections.push_back(
        tripping(open(-110.0f, 560.0f, 52.0f, 75.0f, 70, 24), 247.5f, 550.0f, 150.0f));
    c.sections.push_back(ford(560.0f, 660.0f, 52.0f, 580.0f, 640.0f, 8, 10));
    c.sections.push_back(street(660.0f, 930.0f, 24.0f,
                                {ramp(720.0f, 16.0f, 2.4f, -12.0f, -1.0f),
                                 platform("woodpile", 736.0f, 30.0f, 2.4f, -12.0f, -1.0f)},
                                30.0f, {{"sleigh", {7.0f, 0.8f, 860.0f}, {2.6f, 1.6f, 5.0f}}}));
    c.sections.push_back(canyon(930.0f, 1250.0f, 28.0f, 70.0f, 10));
    c.sections.push_back(open(1250.0f, 1760.0f, 52.0f, 60.0f, 60, 20, true));
  }
  c.coinTo = 1740.0f;
  c.decks = {30.0f, 300.0f, 620.0f, 950.0f, 1300.0f, 1580.0f};
  // Montero's snowfield sweeps east and its gully back; Cadena's road winds up to the pass.
  c.bends = {{120.0f, 520.0f, 22.0f}, {950.0f, 1230.0f, -30.0f}};
  // Has to follow the assignments above, since these replace the whole lists set for the other
  // course. The decks then run from 30 to 1570 in steps of 140, twelve where the other courses
  // have six.
  if (pass) {
    c.bends = {{120.0f, 380.0f, -25.0f}, {420.0f, 780.0f, 40.0f}, {1250.0f, 1700.0f, -20.0f}};
    // The road to the fortress is where the Marshal rides: a hand every stretch of the way.
    c.decks = {30.0f,  170.0f,  310.0f,  450.0f,  590.0f,  730.0f,
               870.0f, 1010.0f, 1150.0f, 1290.0f, 1430.0f, 1570.0f};
  }
  c.lootBags = {160.0f, 460.0f, 780.0f, 1120.0f, 1420.0f, 1690.0f};
  return c;
}

}  // namespace

// Builds the tables on the first call and keeps them for the rest of the program, so the returned
// reference and references to its elements stay valid. The list is const: a course cannot be
// adjusted after this point.
const std::vector<ChaseCourseDef>& chaseCourses() {
  // `ines()` has to stay first, because `inesCourse` takes the front. The elements of a braced
  // list are const, so each course is copied into the vector, which happens a single time for the
  // program.
  static const std::vector<ChaseCourseDef> courses = {
      ines(),
      pau(),
      ismael(),
      losMarti(),
      losPuercos(),
      peor(),
      cazador(),
      snowCourse("chase_montero", 8803u, false),
      snowCourse("chase_cadena", 9901u, true),
  };
  return courses;
}

const ChaseCourseDef& inesCourse() {
  return chaseCourses().front();
}

}  // namespace drovan
