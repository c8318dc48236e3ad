/*
 * Builds the scenery of a western frontier out of primitives: each builder returns a list of
 * coloured boxes, cylinders, spheres and capsules, and defineWorldFigures hands each list to the
 * mesh catalog under a "figure:" name. Town buildings first read their size from lotShape, so the
 * table there sets both the lot and the mesh that stands on it. Most shops start from falseFront,
 * while houses and barns start from gabled; the builder then adds its own details at offsets from
 * the walls. Buildings face +z, heights count up from y = 0, and the small z offsets on fronts
 * decide which layer shows.
 */
#include "content/WorldFigures.h"

#include <cmath>
#include <vector>

#include "platform/scene/MeshCatalog.h"

namespace drovan::world {

namespace {

using Parts = std::vector<FigurePart>;

// Colours of the frontier.
constexpr Color kWood{0.45f, 0.30f, 0.18f, 1};
constexpr Color kDarkWood{0.28f, 0.18f, 0.11f, 1};
constexpr Color kGreyWood{0.50f, 0.45f, 0.38f, 1};
constexpr Color kRoof{0.36f, 0.24f, 0.17f, 1};
constexpr Color kTin{0.55f, 0.55f, 0.55f, 1};
// Flat roofs seen from the saddle: tar paper, not bright tin.
constexpr Color kTarRoof{0.30f, 0.26f, 0.23f, 1};
constexpr Color kGlass{0.14f, 0.16f, 0.20f, 1};
constexpr Color kCream{0.92f, 0.86f, 0.70f, 1};
constexpr Color kBrick{0.60f, 0.30f, 0.22f, 1};
constexpr Color kStone{0.66f, 0.62f, 0.56f, 1};
constexpr Color kGold{0.90f, 0.72f, 0.25f, 1};
constexpr Color kRed{0.62f, 0.16f, 0.12f, 1};
constexpr Color kGreen{0.18f, 0.38f, 0.22f, 1};
constexpr Color kHay{0.86f, 0.74f, 0.38f, 1};
constexpr Color kCactus{0.30f, 0.47f, 0.28f, 1};
constexpr Color kPine{0.16f, 0.30f, 0.17f, 1};
constexpr Color kLeaf{0.30f, 0.45f, 0.20f, 1};
constexpr Color kBark{0.34f, 0.24f, 0.16f, 1};
constexpr Color kRock{0.55f, 0.51f, 0.47f, 1};
constexpr Color kRedRock{0.66f, 0.38f, 0.25f, 1};
constexpr Color kSnow{0.95f, 0.96f, 0.99f, 1};
constexpr Color kWater{0.25f, 0.42f, 0.55f, 1};
constexpr Color kCanvas{0.85f, 0.80f, 0.66f, 1};
constexpr Color kBlack{0.08f, 0.07f, 0.07f, 1};

// Positions are centres and angles are degrees. The builders size a box by its full extents but
// treat the y scale of a cylinder or capsule as half its height: a barrel at y 0.5 with y scale
// 0.5 stands from 0 to 1. Keep to that when resizing, or parts float or sink.
FigurePart part(const char* prim, Vector3 pos, Vector3 scale, Color color, Vector3 euler = {},
                bool tinted = false) {
  FigurePart p;
  p.primitive = prim;
  p.position = pos;
  p.scale = scale;
  p.color = color;
  p.euler = euler;
  p.tinted = tinted;
  return p;
}
FigurePart box(Vector3 pos, Vector3 scale, Color c, Vector3 euler = {}) {
  return part("box", pos, scale, c, euler);
}
// White and flagged tinted, unlike box(), which has no way to set the flag; parts that need both a
// tint and a rotation or colour call part() directly.
FigurePart wall(Vector3 pos, Vector3 scale) {
  return part("box", pos, scale, Color::white(), {}, true);
}

// Windows along a front at height y: `count` panes across width w, at depth z.
void windows(Parts& p, float w, float y, float z, int count, Vector3 pane = {1.2f, 1.4f, 0.12f}) {
  // Each pane sits in the middle of its own equal share of w: with w 10 and two panes the shares
  // are 5 wide and the centres fall at -2.5 and 2.5. A count of 0 adds nothing and never reaches
  // the division.
  for (int i = 0; i < count; ++i) {
    float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    p.push_back(box({x, y, z}, {pane.x + 0.3f, pane.y + 0.3f, 0.08f}, kCream));
    // The glass reaches z + 0.10 while the cream backing stops at z + 0.04, so the pane stands
    // proud and the backing shows as a 0.15 border around it.
    p.push_back(box({x, y, z + 0.04f}, pane, kGlass));
  }
}

// A porch: floor, roof on posts, across the front.
void porch(Parts& p, float w, float frontZ, float depth, float roofY) {
  // The floor's top is at y 0.5, the level on which goods placed on a porch have to stand.
  p.push_back(box({0, 0.25f, frontZ + depth * 0.5f}, {w + 0.4f, 0.5f, depth}, kWood));
  p.push_back(
      box({0, roofY, frontZ + depth * 0.5f}, {w + 0.6f, 0.18f, depth + 0.3f}, kRoof, {-8, 0, 0}));
  // The post's centre and length both follow roofY so that its foot stays at 0.45, just inside the
  // floor, and its head at roofY + 0.05. For roofY 3.4 that is a 3.0 post centred at 1.95.
  for (float x : {-w * 0.5f, -w * 0.17f, w * 0.17f, w * 0.5f})
    p.push_back(box({x, roofY * 0.5f + 0.25f, frontZ + depth - 0.15f}, {0.22f, roofY - 0.4f, 0.22f},
                    kWood));
}

// A false-fronted shop: the western street's face.
Parts falseFront(Vector3 s, Color sign, Color trim) {
  // The caller's size gives the walls alone; the false front rises about 3 above s.y and the porch
  // reaches 3 beyond the front wall. fz is the plane of that wall, and details on the front are
  // placed relative to it.
  Parts p;
  const float w = s.x, d = s.z, h = s.y, fz = d * 0.5f;
  p.push_back(wall({0, h * 0.5f, 0}, {w, h, d}));
  // The shift of -0.2 and the shortened depth make the roof end exactly at the back of the false
  // front, d / 2 - 0.3, and overhang the rear wall by 0.1. With d 14 it runs from -7.1 to 6.7.
  p.push_back(box({0, h + 0.05f, -0.2f}, {w + 0.1f, 0.2f, d - 0.2f}, kTarRoof));
  // The tall false front with its cornice and sign board.
  p.push_back(wall({0, h + 1.4f, fz - 0.15f}, {w, 2.8f, 0.3f}));
  p.push_back(box({0, h + 2.9f, fz}, {w + 0.5f, 0.35f, 0.6f}, trim));
  // The sign's face is at fz + 0.16 and the trim board's at fz + 0.08, so the larger trim board
  // frames the sign. Builders that decorate the sign rely on this centre height, h + 1.2, and on
  // this face.
  p.push_back(box({0, h + 1.2f, fz + 0.1f}, {w * 0.72f, 1.3f, 0.12f}, sign));
  p.push_back(box({0, h + 1.2f, fz + 0.04f}, {w * 0.76f, 1.5f, 0.08f}, trim));
  // Door and windows.
  p.push_back(box({0, 1.6f, fz + 0.03f}, {1.6f, 2.6f, 0.1f}, kDarkWood));
  windows(p, w * 0.85f, 1.9f, fz + 0.02f, 2);
  // Only fronts taller than 5 have room for an upper row above the porch roof at 3.4. At h 7 the
  // row is centred at 5.4; at h 4 it would land at 2.4, among the lower windows.
  if (h > 5.0f) windows(p, w * 0.8f, h - 1.6f, fz + 0.02f, 3, {1.0f, 1.3f, 0.12f});
  porch(p, w, fz, 3.0f, 3.4f);
  return p;
}

// A gabled building: walls, a 45-degree roof and the gable ends.
Parts gabled(Vector3 s, Color roof, bool door = true) {
  // The ridge is not part of s.y: at 45 degrees it lies half the width above the walls, so a house
  // 7 wide and 3.4 high peaks near 6.9. Pass door = false when the caller hangs doors of its own,
  // as the stable and the barn do.
  Parts p;
  const float w = s.x, d = s.z, h = s.y;
  p.push_back(wall({0, h * 0.5f, 0}, {w, h, d}));
  // A square with this side has a diagonal of exactly w, so once turned its side corners meet the
  // tops of the walls and its upper corner forms the ridge. For w 7 the side is about 4.95.
  const float side = w / std::sqrt(2.0f);
  // Gable ends: a square turned 45 degrees, its lower half inside the walls.
  p.push_back(part("box", {0, h, 0}, {side, side, d - 0.05f}, Color::white(), {0, 0, 45}, true));
  // The extra 0.5 lets each slab run 0.25 past both the eaves and the ridge.
  const float slope = side + 0.5f;
  // The middle of a slope is a quarter of the width out and a quarter of the width up. The added
  // 0.12 on both axes pushes the slab outwards by about 0.17, more than half its 0.25 thickness,
  // so the gable ends don't show through the roof.
  p.push_back(box({-w * 0.25f - 0.12f, h + w * 0.25f + 0.12f, 0}, {slope, 0.25f, d + 0.6f}, roof,
                  {0, 0, 45}));
  p.push_back(box({w * 0.25f + 0.12f, h + w * 0.25f + 0.12f, 0}, {slope, 0.25f, d + 0.6f}, roof,
                  {0, 0, -45}));
  if (door) p.push_back(box({0, 1.2f, d * 0.5f + 0.03f}, {1.3f, 2.2f, 0.1f}, kDarkWood));
  return p;
}

// Adds to falseFront's door and porch: the swinging doors hang in front of the dark door panel and
// are shorter than it, which leaves darkness above and below them.
Parts saloon() {
  Vector3 s = lotShape(Lot::Saloon).size;
  Parts p = falseFront(s, kRed, kCream);
  // Swinging doors, a balcony and a barrel or two.
  p.push_back(box({0, 1.5f, s.z * 0.5f + 0.12f}, {1.8f, 1.2f, 0.1f}, kWood));
  // The balcony floor lies over the porch roof; its posts start at this height, 4.05, and end at
  // 4.75, just over the rail. Raise all three together.
  p.push_back(box({0, 4.05f, s.z * 0.5f + 1.4f}, {s.x + 0.4f, 0.12f, 2.8f}, kWood));
  p.push_back(box({0, 4.7f, s.z * 0.5f + 2.75f}, {s.x + 0.4f, 0.08f, 0.08f}, kWood));
  for (float x : {-s.x * 0.5f, -s.x * 0.25f, 0.0f, s.x * 0.25f, s.x * 0.5f})
    p.push_back(box({x, 4.4f, s.z * 0.5f + 2.75f}, {0.08f, 0.7f, 0.08f}, kWood));
  // The barrel stands on the ground beside the porch, whose floor ends 0.2 beyond the wall, and so
  // is placed from y 0 and not from the porch floor.
  p.push_back(
      part("cylinder", {s.x * 0.5f + 0.5f, 0.5f, s.z * 0.5f + 2.2f}, {0.7f, 0.5f, 0.7f}, kWood));
  return p;
}

// Built from plain walls instead of falseFront, since its front has a stone parapet and columns
// where the shops have a cornice and a wooden porch.
Parts bank() {
  Vector3 s = lotShape(Lot::Bank).size;
  Parts p;
  const float w = s.x, d = s.z, h = s.y, fz = d * 0.5f;
  p.push_back(wall({0, h * 0.5f, 0}, {w, h, d}));
  p.push_back(box({0, h + 0.1f, 0}, {w + 0.2f, 0.2f, d + 0.2f}, kTarRoof));
  p.push_back(box({0, h + 0.3f, d * 0.5f}, {w + 0.6f, 0.6f, 0.6f}, kStone));
  // x is only the side, -0.5 or 0.5; multiplied by w + 0.3 it centres each side parapet 0.15
  // outside its wall.
  for (float x : {-0.5f, 0.5f})
    p.push_back(box({x * (w + 0.3f), h + 0.3f, 0}, {0.6f, 0.6f, d + 0.6f}, kStone));
  p.push_back(box({0, h + 1.1f, fz - 0.1f}, {w * 0.6f, 1.2f, 0.3f}, kStone));
  p.push_back(box({0, h - 0.9f, fz + 0.08f}, {w * 0.7f, 1.1f, 0.12f}, kGreen));
  p.push_back(box({0, h - 0.9f, fz + 0.04f}, {w * 0.74f, 1.3f, 0.08f}, kGold));
  // Columns, steps, a heavy door and barred windows.
  for (float x : {-w * 0.36f, -w * 0.12f, w * 0.12f, w * 0.36f})
    p.push_back(
        part("cylinder", {x, h * 0.5f - 0.6f, fz + 1.2f}, {0.55f, h * 0.5f - 0.6f, 0.55f}, kStone));
  p.push_back(box({0, 0.2f, fz + 1.3f}, {w + 0.4f, 0.4f, 2.6f}, kStone));
  // The columns rise from the ground to h - 1.2 and this slab starts at h - 1.3, so their heads
  // are buried 0.1 in it. At h 6.5 the columns end at 5.3 and the slab begins at 5.2.
  p.push_back(box({0, h - 1.2f + 0.15f, fz + 1.3f}, {w + 0.4f, 0.5f, 2.8f}, kStone));
  p.push_back(box({0, 1.5f, fz + 0.05f}, {1.8f, 2.8f, 0.12f}, kDarkWood));
  windows(p, w * 0.9f, 2.2f, fz + 0.02f, 2, {1.3f, 2.0f, 0.12f});
  for (float x : {-w * 0.45f * 0.5f - 0.4f, w * 0.45f * 0.5f + 0.4f})
    for (float dx : {-0.4f, 0.0f, 0.4f})
      p.push_back(box({x + dx, 2.2f, fz + 0.12f}, {0.06f, 2.1f, 0.06f}, kBlack));
  return p;
}

// The star is centred on the sign that falseFront puts at s.y + 1.2; moving the sign there means
// moving these three gold parts as well.
Parts sheriffOffice() {
  Vector3 s = lotShape(Lot::Sheriff).size;
  Parts p = falseFront(s, kCream, kDarkWood);
  const float fz = s.z * 0.5f;
  // The star over the door and the jail's barred window on the side.
  p.push_back(part("sphere", {0, s.y + 1.2f, fz + 0.22f}, {1.1f, 1.1f, 0.2f}, kGold));
  // Two bars crossed at plus and minus 45 degrees make the points; they stand slightly in front of
  // the flattened sphere so that they show over its disc.
  p.push_back(box({0, s.y + 1.2f, fz + 0.3f}, {0.4f, 1.5f, 0.1f}, kGold, {0, 0, 45}));
  p.push_back(box({0, s.y + 1.2f, fz + 0.3f}, {0.4f, 1.5f, 0.1f}, kGold, {0, 0, -45}));
  for (float dz : {-0.5f, -0.2f, 0.1f, 0.4f})
    p.push_back(box({s.x * 0.5f + 0.05f, 2.2f, dz - 1.0f}, {0.08f, 1.4f, 0.06f}, kBlack));
  // The pane reaches 0.045 out from the side wall and the bars 0.09, so the bars stay visible
  // although the pane is added after them; depth decides this, not the order in the list.
  p.push_back(box({s.x * 0.5f + 0.02f, 2.2f, -0.8f}, {0.05f, 1.5f, 1.4f}, kGlass));
  return p;
}

Parts store() {
  Vector3 s = lotShape(Lot::Store).size;
  Parts p = falseFront(s, kCream, kGreen);
  const float fz = s.z * 0.5f;
  // Goods on the porch.
  p.push_back(box({-s.x * 0.32f, 0.95f, fz + 1.4f}, {0.9f, 0.9f, 0.9f}, kWood));
  p.push_back(box({-s.x * 0.32f + 1.0f, 0.85f, fz + 1.6f}, {0.7f, 0.7f, 0.7f}, kGreyWood));
  p.push_back(part("cylinder", {s.x * 0.32f, 1.0f, fz + 1.5f}, {0.7f, 0.5f, 0.7f}, kWood));
  p.push_back(part("cylinder", {s.x * 0.32f + 0.9f, 1.0f, fz + 1.3f}, {0.7f, 0.5f, 0.7f}, kWood));
  p.push_back(part("sphere", {s.x * 0.32f - 1.0f, 0.8f, fz + 1.7f}, {0.8f, 0.6f, 0.8f}, kHay));
  return p;
}

Parts gunShop() {
  Vector3 s = lotShape(Lot::GunShop).size;
  Parts p = falseFront(s, kBlack, kRed);
  // A rifle drawn on the sign.
  const float fz = s.z * 0.5f;
  // The back of the barrel touches the sign's face at fz + 0.16. Any deeper and the drawing would
  // begin to sink into the board.
  p.push_back(box({0, s.y + 1.2f, fz + 0.2f}, {s.x * 0.5f, 0.18f, 0.08f}, kGold));
  p.push_back(box({-s.x * 0.2f, s.y + 1.05f, fz + 0.2f}, {0.8f, 0.35f, 0.08f}, kGold, {0, 0, -15}));
  return p;
}

// Asks gabled for no door, because the big doors fill the same place on the front wall.
Parts stable() {
  Vector3 s = lotShape(Lot::Stable).size;
  Parts p = gabled(s, kRoof, false);
  const float fz = s.z * 0.5f;
  // The big doors with their cross braces, a hay loft and bales.
  p.push_back(box({0, 1.9f, fz + 0.05f}, {4.4f, 3.8f, 0.12f}, kDarkWood));
  p.push_back(box({0, 1.9f, fz + 0.12f}, {0.2f, 5.6f, 0.06f}, kCream, {0, 0, 40}));
  p.push_back(box({0, 1.9f, fz + 0.12f}, {0.2f, 5.6f, 0.06f}, kCream, {0, 0, -40}));
  p.push_back(box({0, s.y + 1.1f, fz + 0.05f}, {1.6f, 1.4f, 0.1f}, kDarkWood));
  p.push_back(box({-s.x * 0.5f - 0.9f, 0.5f, fz - 1.0f}, {1.6f, 1.0f, 1.0f}, kHay));
  // This bale lies on the one below, from y 1.0 to 1.8, set back by 0.2.
  p.push_back(box({-s.x * 0.5f - 0.9f, 1.4f, fz - 1.2f}, {1.6f, 0.8f, 1.0f}, kHay));
  p.push_back(box({s.x * 0.5f + 0.9f, 0.5f, fz - 2.0f}, {1.6f, 1.0f, 1.0f}, kHay));
  return p;
}

// The windows clear gabled's door: spread over 6.3 they are centred at 1.575 either side, so their
// frames start 0.975 from the middle while the door ends at 0.65.
Parts house() {
  Vector3 s = lotShape(Lot::House).size;
  Parts p = gabled(s, kRoof);
  const float fz = s.z * 0.5f;
  windows(p, s.x * 0.9f, 1.7f, fz + 0.02f, 2, {0.9f, 1.1f, 0.12f});
  p.push_back(box({s.x * 0.28f, s.y + s.x * 0.45f, -s.z * 0.2f}, {0.7f, 2.2f, 0.7f}, kBrick));
  // This step is 1.8 deep from the front wall, the same figure as the last number of the house's
  // row in lotShape.
  p.push_back(box({0, 0.2f, fz + 0.9f}, {s.x * 0.6f, 0.4f, 1.8f}, kWood));
  return p;
}

// The steeple starts at the top of the walls and runs up through the roof. The ridge is 4 above
// the walls for a width of 8, so 3 of the steeple's 7 show above it.
Parts church() {
  Vector3 s = lotShape(Lot::Church).size;
  Parts p = gabled(s, kGreyWood);
  const float fz = s.z * 0.5f;
  // The steeple and its cross over the door.
  p.push_back(
      part("box", {0, s.y + 3.5f, fz - 1.5f}, {2.6f, 7.0f, 2.6f}, Color::white(), {}, true));
  // The tilted cube serves as the spire. Straight above its centre it reaches about 1.41, to s.y +
  // 9.41, so the foot of the cross at s.y + 9.2 is held inside it.
  p.push_back(box({0, s.y + 8.0f, fz - 1.5f}, {2.0f, 2.0f, 2.0f}, kGreyWood, {45, 45, 0}));
  p.push_back(box({0, s.y + 10.2f, fz - 1.5f}, {0.2f, 2.0f, 0.2f}, kDarkWood));
  p.push_back(box({0, s.y + 10.5f, fz - 1.5f}, {1.1f, 0.2f, 0.2f}, kDarkWood));
  for (float z : {-s.z * 0.25f, 0.0f, s.z * 0.25f})
    for (float x : {-s.x * 0.5f - 0.02f, s.x * 0.5f + 0.02f})
      p.push_back(box({x, 2.4f, z}, {0.1f, 2.0f, 0.9f}, kGlass));
  return p;
}

// Has the same balcony floor as the saloon, without rail or posts.
Parts hotel() {
  Vector3 s = lotShape(Lot::Hotel).size;
  Parts p = falseFront(s, kGreen, kCream);
  p.push_back(box({0, 4.05f, s.z * 0.5f + 1.4f}, {s.x + 0.4f, 0.12f, 2.8f}, kWood));
  return p;
}

Parts undertaker() {
  Vector3 s = lotShape(Lot::Undertaker).size;
  Parts p = falseFront(s, kBlack, kGreyWood);
  // A coffin stood by the door.
  p.push_back(
      box({s.x * 0.36f, 1.2f, s.z * 0.5f + 0.6f}, {0.8f, 2.0f, 0.35f}, kDarkWood, {-10, 0, 0}));
  return p;
}

// Heights stack up: legs to 7.0, tank from 7.0 to 10.2, roof from 10.2 to 10.6, and a narrower cap
// from 10.5. Lengthening the legs means raising everything above them.
Parts waterTower() {
  Parts p;
  for (float x : {-1.6f, 1.6f})
    for (float z : {-1.6f, 1.6f})
      p.push_back(box({x, 3.5f, z}, {0.3f, 7.0f, 0.3f}, kDarkWood));
  p.push_back(box({0, 3.0f, 0}, {0.15f, 4.6f, 0.15f}, kDarkWood, {0, 45, 35}));
  p.push_back(part("cylinder", {0, 8.6f, 0}, {4.6f, 1.6f, 4.6f}, kWood));
  p.push_back(part("cylinder", {0, 10.4f, 0}, {4.9f, 0.2f, 4.9f}, kRoof));
  p.push_back(part("cylinder", {0, 11.0f, 0}, {2.6f, 0.5f, 2.6f}, kRoof));
  p.push_back(box({2.4f, 6.0f, 0}, {0.1f, 4.0f, 0.1f}, kBlack));
  return p;
}

// The wheel is left out and built as a figure of its own by windmillWheel, since parts of one list
// have no separate motion here. The hub lies along z at height 9.3 with its front at z 0.7.
Parts windmill() {
  Parts p;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      p.push_back(box({x * 0.6f, 4.5f, z * 0.6f}, {0.18f, 9.0f, 0.18f}, kGreyWood,
                      {z * 6.0f, 0, -x * 6.0f}));
  p.push_back(part("cylinder", {0, 9.3f, 0.3f}, {0.5f, 0.4f, 0.5f}, kTin, {90, 0, 0}));
  p.push_back(box({0, 9.3f, -1.6f}, {0.05f, 1.4f, 2.4f}, kTin));
  p.push_back(box({1.6f, 0.5f, 1.6f}, {2.8f, 1.0f, 1.2f}, kWood));
  p.push_back(box({1.6f, 0.95f, 1.6f}, {2.6f, 0.1f, 1.0f}, kWater));
  return p;
}

// The windmill's wheel about its hub (the origin), turning about its own z axis.
Parts windmillWheel() {
  Parts p;
  // Each blade runs right across the hub, so eight blades give sixteen tips. Steps of 22.5 degrees
  // cover 180; a ninth blade would lie on the first.
  for (int i = 0; i < 8; ++i)
    p.push_back(box({}, {0.45f, 5.2f, 0.05f}, kTin, {0, 0, static_cast<float>(i) * 22.5f}));
  p.push_back(part("cylinder", {0, 0, 0.02f}, {0.35f, 0.06f, 0.35f}, kGreyWood, {90, 0, 0}));
  return p;
}

// Each arm is a short capsule laid on its side, starting inside the trunk, and an upright one at
// its outer end. The right stub spans x 0.3 to 1.2 and the trunk's radius is 0.35, so no gap
// shows.
Parts cactus() {
  Parts p;
  p.push_back(part("capsule", {0, 2.2f, 0}, {0.7f, 2.2f, 0.7f}, kCactus, {}, true));
  p.push_back(part("capsule", {0.75f, 2.0f, 0}, {0.42f, 0.45f, 0.42f}, kCactus, {0, 0, 90}, true));
  p.push_back(part("capsule", {1.05f, 2.9f, 0}, {0.45f, 0.85f, 0.45f}, kCactus, {}, true));
  p.push_back(part("capsule", {-0.7f, 2.7f, 0}, {0.4f, 0.4f, 0.4f}, kCactus, {0, 0, 90}, true));
  p.push_back(part("capsule", {-0.95f, 3.4f, 0}, {0.42f, 0.7f, 0.42f}, kCactus, {}, true));
  return p;
}

Parts pricklyPear() {
  Parts p;
  p.push_back(part("sphere", {0, 0.5f, 0}, {1.0f, 1.1f, 0.3f}, kCactus, {0, 20, 0}, true));
  p.push_back(part("sphere", {0.5f, 1.1f, 0}, {0.7f, 0.8f, 0.25f}, kCactus, {0, 60, 25}, true));
  p.push_back(
      part("sphere", {-0.45f, 1.0f, 0.1f}, {0.7f, 0.8f, 0.25f}, kCactus, {0, -30, -25}, true));
  return p;
}

// One shape for both pines; snowy only adds caps and leaves the tree unchanged.
Parts pine(bool snowy) {
  Parts p;
  p.push_back(part("cylinder", {0, 1.5f, 0}, {0.5f, 1.5f, 0.5f}, kBark));
  // Each row holds width, centre height and thickness. Neighbouring tiers overlap slightly: the
  // first ends at 3.5 and the second begins at 3.45, so a changed thickness can open a gap.
  const float tiers[][3] = {
      {3.6f, 2.6f, 1.8f}, {2.9f, 4.3f, 1.7f}, {2.1f, 5.9f, 1.6f}, {1.2f, 7.3f, 1.5f}};
  for (const auto& t : tiers)
    p.push_back(part("sphere", {0, t[1], 0}, {t[0], t[2], t[0]}, kPine, {}, true));
  p.push_back(part("capsule", {0, 8.3f, 0}, {0.5f, 0.7f, 0.5f}, kPine, {}, true));
  if (snowy) {
    // A cap is narrower than its tier but pokes out at the top by a twentieth of the tier's
    // thickness. On the lowest tier it ends at 3.59 against 3.5. The caps are not tinted, so they
    // keep the snow colour.
    for (const auto& t : tiers)
      p.push_back(part("sphere", {0, t[1] + t[2] * 0.3f, 0},
                       {t[0] * 0.8f, t[2] * 0.5f, t[0] * 0.8f}, kSnow));
  }
  return p;
}

// The trunk ends at 3.2, inside the main crown sphere, which begins at 2.8; the two smaller
// spheres break up its outline.
Parts oak() {
  Parts p;
  p.push_back(part("cylinder", {0, 1.6f, 0}, {0.7f, 1.6f, 0.7f}, kBark));
  p.push_back(box({0.6f, 3.3f, 0}, {0.3f, 1.8f, 0.3f}, kBark, {0, 0, -35}));
  p.push_back(part("sphere", {0, 4.6f, 0}, {5.0f, 3.6f, 5.0f}, kLeaf, {}, true));
  p.push_back(part("sphere", {1.6f, 4.0f, 0.8f}, {3.4f, 2.8f, 3.4f}, kLeaf, {}, true));
  p.push_back(part("sphere", {-1.4f, 4.2f, -0.9f}, {3.2f, 2.6f, 3.2f}, kLeaf, {}, true));
  return p;
}

Parts deadTree() {
  Parts p;
  p.push_back(part("cylinder", {0, 2.2f, 0}, {0.45f, 2.2f, 0.45f}, kGreyWood));
  p.push_back(box({0.7f, 3.6f, 0}, {0.18f, 2.2f, 0.18f}, kGreyWood, {0, 0, -40}));
  p.push_back(box({-0.6f, 3.1f, 0.2f}, {0.16f, 1.8f, 0.16f}, kGreyWood, {10, 0, 45}));
  p.push_back(box({0.1f, 4.4f, -0.5f}, {0.14f, 1.4f, 0.14f}, kGreyWood, {-35, 0, 0}));
  return p;
}

Parts sagebrush() {
  Parts p;
  p.push_back(
      part("sphere", {0, 0.35f, 0}, {1.4f, 0.8f, 1.2f}, {0.55f, 0.58f, 0.42f, 1}, {}, true));
  p.push_back(
      part("sphere", {0.6f, 0.3f, 0.4f}, {0.9f, 0.6f, 0.9f}, {0.5f, 0.55f, 0.4f, 1}, {}, true));
  return p;
}

Parts rock(Color c) {
  Parts p;
  p.push_back(part("sphere", {0, 0.4f, 0}, {2.2f, 1.3f, 1.7f}, c, {0, 0, 8}, true));
  p.push_back(part("sphere", {0.9f, 0.3f, 0.5f}, {1.2f, 0.9f, 1.1f}, c, {15, 30, 0}, true));
  return p;
}

Parts boulder(Color c) {
  Parts p;
  p.push_back(box({0, 1.6f, 0}, {4.2f, 3.6f, 3.6f}, c, {8, 20, 6}));
  p.push_back(box({1.8f, 1.0f, 1.2f}, {2.4f, 2.2f, 2.6f}, c, {-10, 50, 12}));
  p.push_back(box({-1.5f, 0.8f, -1.0f}, {2.0f, 1.8f, 2.0f}, c * 0.9f, {12, -20, -8}));
  // box() leaves tinted false, so the flag is set on the finished list.
  for (FigurePart& fp : p)
    fp.tinted = true;
  return p;
}

Parts reeds() {
  Parts p;
  // Seven steps of 0.9 radians nearly close the circle: the last blade is at 5.4, leaving a gap of
  // about 0.88. Blades grow from 1.4 to 2.0 long around one fixed centre height, so half of the
  // extra length goes below ground. i % 3 leans them by -6, 0 or 6 degrees.
  for (int i = 0; i < 7; ++i) {
    float a = static_cast<float>(i) * 0.9f;
    p.push_back(box({std::cos(a) * 0.5f, 0.7f, std::sin(a) * 0.5f}, {0.06f, 1.4f + 0.1f * i, 0.06f},
                    {0.45f, 0.50f, 0.28f, 1}, {static_cast<float>(i % 3) * 6.0f - 6.0f, 0, 0}));
  }
  return p;
}

// The rails are 4.1 long, slightly more than the post spacing, so lengths set end to end at 4
// metres overlap and show no seam.
Parts fence() {
  Parts p;  // a four-metre length along x
  for (float x : {-2.0f, 2.0f})
    p.push_back(part("box", {x, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, kGreyWood, {}, true));
  p.push_back(part("box", {0, 0.95f, 0}, {4.1f, 0.12f, 0.08f}, kGreyWood, {}, true));
  p.push_back(part("box", {0, 0.5f, 0}, {4.1f, 0.12f, 0.08f}, kGreyWood, {}, true));
  return p;
}

Parts trough() {
  Parts p;
  p.push_back(box({0, 0.4f, 0}, {2.4f, 0.8f, 0.9f}, kWood));
  // The water's surface is at 0.81, a hair above the 0.80 top of the solid box; lower than that it
  // would be hidden inside.
  p.push_back(box({0, 0.78f, 0}, {2.2f, 0.06f, 0.7f}, kWater));
  return p;
}

Parts hitchRail() {
  Parts p;
  for (float x : {-1.6f, 1.6f})
    p.push_back(box({x, 0.55f, 0}, {0.16f, 1.1f, 0.16f}, kWood));
  p.push_back(box({0, 1.05f, 0}, {3.6f, 0.12f, 0.12f}, kWood));
  return p;
}

Parts barrels() {
  Parts p;
  p.push_back(part("cylinder", {0, 0.5f, 0}, {0.7f, 0.5f, 0.7f}, kWood));
  p.push_back(part("cylinder", {0.75f, 0.5f, 0.2f}, {0.7f, 0.5f, 0.7f}, kWood));
  p.push_back(box({-0.2f, 0.4f, 0.9f}, {0.8f, 0.8f, 0.8f}, kGreyWood, {0, 20, 0}));
  return p;
}

Parts wagon() {
  Parts p;
  p.push_back(box({0, 1.0f, 0}, {1.6f, 0.5f, 3.6f}, kWood));
  // Turning the cylinders 90 degrees about z lays their axles along x. Their 1.2 is then the
  // wheel's diameter, and a centre at 0.6 puts the rims on the ground.
  for (float z : {-1.2f, 1.2f})
    for (float x : {-0.95f, 0.95f})
      p.push_back(part("cylinder", {x, 0.6f, z}, {1.2f, 0.05f, 1.2f}, kDarkWood, {0, 0, 90}));
  p.push_back(part("sphere", {0, 1.6f, -0.2f}, {1.8f, 1.8f, 3.0f}, kCanvas));
  p.push_back(box({0, 0.7f, 2.4f}, {0.1f, 0.1f, 1.6f}, kWood));
  return p;
}

Parts haystack() {
  Parts p;
  p.push_back(part("sphere", {0, 1.2f, 0}, {3.6f, 2.8f, 3.6f}, kHay));
  p.push_back(box({2.4f, 0.5f, 0.5f}, {1.6f, 1.0f, 1.0f}, kHay, {0, 20, 0}));
  return p;
}

// The size is fixed here and not taken from lotShape. The door offsets of 6.05 are half the depth
// of 12 plus 0.05, so they must follow if the depth changes.
Parts barn() {
  Parts p = gabled({10, 5, 12}, kRoof, false);
  p.push_back(box({0, 2.0f, 6.05f}, {4.0f, 4.0f, 0.12f}, kDarkWood));
  p.push_back(box({0, 6.3f, 6.05f}, {1.4f, 1.2f, 0.1f}, kDarkWood));
  return p;
}

// Two sheets lean together: 2.6 long at 50 degrees, each runs from the ground to a ridge near y 2.
// The +z end is left open. The shape is used through huntCamp and not registered by itself.
Parts tent() {
  Parts p;
  p.push_back(box({-0.9f, 1.0f, 0}, {2.6f, 0.06f, 3.0f}, kCanvas, {0, 0, 50}));
  p.push_back(box({0.9f, 1.0f, 0}, {2.6f, 0.06f, 3.0f}, kCanvas, {0, 0, -50}));
  p.push_back(box({0, 1.0f, -1.45f}, {1.9f, 1.9f, 0.05f}, kCanvas * 0.9f, {0, 0, 45}));
  return p;
}

Parts huntCamp() {
  Parts p = tent();
  // A fire ring, a drying rack with a hide, antlers on a post.
  for (int i = 0; i < 6; ++i) {
    // 1.047 radians is about 60 degrees, so six stones close the ring. The ring, the log and the
    // flame share the centre (3.2, 2.0) and must move together.
    float a = static_cast<float>(i) * 1.047f;
    p.push_back(part("sphere", {3.2f + std::cos(a) * 0.7f, 0.15f, 2.0f + std::sin(a) * 0.7f},
                     {0.4f, 0.3f, 0.4f}, kRock));
  }
  p.push_back(box({3.2f, 0.2f, 2.0f}, {1.0f, 0.15f, 0.15f}, kDarkWood, {0, 30, 0}));
  p.push_back(part("sphere", {3.2f, 0.4f, 2.0f}, {0.5f, 0.6f, 0.5f}, {0.95f, 0.55f, 0.15f, 1}));
  for (float x : {-3.6f, -1.8f})
    p.push_back(box({x, 1.0f, 2.2f}, {0.12f, 2.0f, 0.12f}, kWood));
  p.push_back(box({-2.7f, 1.9f, 2.2f}, {2.2f, 0.1f, 0.1f}, kWood));
  // The hide's top edge is at 1.85, exactly the underside of the rail it hangs from.
  p.push_back(box({-2.7f, 1.3f, 2.2f}, {1.4f, 1.1f, 0.05f}, {0.55f, 0.38f, 0.24f, 1}));
  p.push_back(box({1.8f, 1.3f, -2.2f}, {0.14f, 2.6f, 0.14f}, kWood));
  p.push_back(box({1.5f, 2.7f, -2.2f}, {0.08f, 0.9f, 0.08f}, kCream, {0, 0, 35}));
  p.push_back(box({2.1f, 2.7f, -2.2f}, {0.08f, 0.9f, 0.08f}, kCream, {0, 0, -35}));
  return p;
}

Parts totem() {
  Parts p;
  const Color paint[] = {kRed, {0.20f, 0.35f, 0.55f, 1}, kGold, kWood};
  // The loop count has to match the four colours in paint. Blocks are 1.25 high on a pitch of 1.3,
  // which leaves a thin groove between them.
  for (int i = 0; i < 4; ++i)
    p.push_back(box({0, 0.9f + static_cast<float>(i) * 1.3f, 0}, {1.0f, 1.25f, 1.0f}, paint[i]));
  p.push_back(box({0, 4.6f, 0}, {3.0f, 0.35f, 0.6f}, kRed));
  p.push_back(box({0, 5.3f, 0.35f}, {0.6f, 0.5f, 0.4f}, kGold));
  // The eyes sit 0.3 above the centres of the lower three blocks and use the same 1.3 pitch; the
  // top block gets the beak instead.
  for (float y : {1.2f, 2.5f, 3.8f})
    for (float x : {-0.25f, 0.25f})
      p.push_back(box({x, y, 0.52f}, {0.2f, 0.2f, 0.06f}, kBlack));
  return p;
}

Parts cabin() {
  Parts p = gabled({7, 3.2f, 6}, kRoof);
  // At x 2.3 the gable line is at 3.2 + 3.5 - 2.3 = 4.4, so a chimney that starts at 4.2 comes out
  // through the roof.
  p.push_back(box({2.3f, 5.2f, -1.2f}, {0.7f, 2.0f, 0.7f}, kStone));
  return p;
}

Parts shack() {
  Parts p;
  for (float x : {-2.0f, 2.0f})
    for (float z : {-1.8f, 1.8f})
      p.push_back(box({x, 0.8f, z}, {0.25f, 1.6f, 0.25f}, kGreyWood));
  p.push_back(box({0, 1.7f, 0}, {4.8f, 0.2f, 4.4f}, kGreyWood));
  // The hut stands on a platform whose top is at 1.8. It leans 3 degrees while the tin roof tilts
  // another way, so the two look out of true with each other. Only these walls are tinted.
  p.push_back(part("box", {0, 3.0f, 0}, {4.2f, 2.4f, 3.8f}, Color::white(), {0, 0, 3}, true));
  p.push_back(box({0, 4.35f, 0}, {5.0f, 0.18f, 4.6f}, kTin, {6, 0, -4}));
  return p;
}

Parts signpost() {
  Parts p;
  p.push_back(box({0, 1.4f, 0}, {0.16f, 2.8f, 0.16f}, kWood));
  p.push_back(box({0.6f, 2.3f, 0}, {1.4f, 0.35f, 0.06f}, kCream, {0, 10, 0}));
  p.push_back(box({-0.6f, 1.8f, 0}, {1.4f, 0.35f, 0.06f}, kCream, {0, -20, 0}));
  return p;
}

Parts graves() {
  Parts p;
  for (int i = 0; i < 5; ++i) {
    // The integer remainder and quotient give column and row: graves 0 to 2 fill the first row at
    // x -2, 0 and 2, and graves 3 and 4 start a second one 2.5 further along z. The division must
    // happen before the cast, or the rows would drift.
    float x = static_cast<float>(i % 3) * 2.0f - 2.0f, z = static_cast<float>(i / 3) * 2.5f;
    // Odd-numbered uprights lean 6 degrees; their crosspieces stay level.
    p.push_back(box({x, 0.6f, z}, {0.12f, 1.2f, 0.12f}, kGreyWood, {0, 0, (i % 2) * 6.0f}));
    p.push_back(box({x, 0.85f, z}, {0.7f, 0.12f, 0.12f}, kGreyWood));
    p.push_back(box({x, 0.1f, z - 1.0f}, {0.8f, 0.2f, 1.8f}, {0.45f, 0.36f, 0.26f, 1}));
  }
  return p;
}

Parts oilWell() {
  Parts p;
  // A little wooden derrick over a black seep, barrels beside it.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      p.push_back(box({x * 0.6f, 2.5f, z * 0.6f}, {0.15f, 5.0f, 0.15f}, kDarkWood,
                      {z * 11.0f, 0, -x * 11.0f}));
  p.push_back(box({0, 2.5f, 0}, {1.5f, 0.1f, 1.5f}, kDarkWood));
  // Flattened to 0.1 and centred almost at ground level, the sphere shows as a puddle rising only
  // 0.07.
  p.push_back(part("sphere", {0, 0.02f, 0}, {3.0f, 0.1f, 2.6f}, kBlack));
  p.push_back(part("cylinder", {2.0f, 0.5f, 0.8f}, {0.7f, 0.5f, 0.7f}, kBlack));
  p.push_back(part("cylinder", {2.2f, 0.5f, -0.2f}, {0.7f, 0.5f, 0.7f}, kRed));
  return p;
}

// There is no real opening: a black panel on the front of a solid rock block passes for the
// tunnel, and the timber frame stands in front to cover its edges.
Parts mineEntrance() {
  Parts p;
  p.push_back(box({0, 2.5f, -1.5f}, {7.0f, 5.0f, 3.0f}, kRock));
  p.push_back(box({0, 1.5f, 0.05f}, {2.6f, 3.0f, 0.1f}, kBlack));
  for (float x : {-1.4f, 1.4f})
    p.push_back(box({x, 1.6f, 0.2f}, {0.3f, 3.2f, 0.3f}, kWood));
  p.push_back(box({0, 3.25f, 0.2f}, {3.4f, 0.35f, 0.35f}, kWood));
  p.push_back(box({0, 0.05f, 2.5f}, {1.2f, 0.1f, 5.0f}, kDarkWood));
  p.push_back(box({0, 0.7f, 2.8f}, {1.0f, 0.8f, 1.4f}, kTin));
  return p;
}

// The slabs step upwards with different footprints and shades of c, so the layers read apart at a
// distance. The main block ends at 40, where the second begins.
Parts farMesa(Color c) {
  Parts p;
  p.push_back(box({0, 20, 0}, {160, 40, 120}, c));
  p.push_back(box({10, 44, -5}, {130, 8, 100}, c * 0.92f));
  p.push_back(box({-40, 10, 40}, {90, 20, 80}, c * 1.05f));
  p.push_back(box({50, 49, 10}, {50, 4, 40}, c * 0.85f));
  return p;
}

// Peaks are tilted cubes with much of their bulk below y 0. Each snow cube has the same angles as
// the rock under it, which keeps its faces parallel to the slopes; change the angles in pairs.
Parts farPeak() {
  Parts p;
  p.push_back(box({0, 0, 0}, {160, 160, 160}, kRock * 0.95f, {45, 30, 35}));
  p.push_back(box({0, 82, 0}, {52, 52, 52}, kSnow, {45, 30, 35}));
  p.push_back(box({90, -30, 40}, {120, 120, 120}, kRock, {40, 10, 40}));
  p.push_back(box({90, 32, 40}, {34, 34, 34}, kSnow, {40, 10, 40}));
  return p;
}

Parts pier() {
  Parts p;
  p.push_back(box({0, 1.0f, 0}, {3.0f, 0.2f, 24.0f}, kGreyWood));
  // Posts stand at z -11, -7, -3, 1, 5 and 9; the next step, 13, is past the limit and past the
  // deck's end at 12. They reach down to y -2, so the figure expects water or lower ground beneath
  // it.
  for (float z = -11.0f; z <= 11.0f; z += 4.0f)
    for (float x : {-1.4f, 1.4f})
      p.push_back(box({x, -0.5f, z}, {0.3f, 3.0f, 0.3f}, kDarkWood));
  p.push_back(box({0.4f, 1.3f, 10.0f}, {1.0f, 0.5f, 2.6f}, kWood, {0, 15, 0}));
  return p;
}

}  // namespace

const LotShape& lotShape(Lot lot) {
  static const LotShape shapes[] = {
      {"figure:saloon", {13, 7, 14}, 3},       {"figure:bank", {11, 6.5f, 12}, 2.6f},
      {"figure:sheriffOffice", {9, 4, 10}, 3}, {"figure:store", {10, 4.2f, 12}, 3},
      {"figure:gunShop", {8, 4, 10}, 3},       {"figure:stable", {12, 4.5f, 14}, 0.5f},
      {"figure:house", {7, 3.4f, 8}, 1.8f},    {"figure:church", {8, 4.5f, 14}, 0.5f},
      {"figure:hotel", {12, 7, 13}, 3},        {"figure:undertaker", {8, 4, 10}, 3},
  };
  return shapes[static_cast<size_t>(lot)];
}

// The names are the link to users of the catalog, and the ten lot names must also match lotShape's
// rows. A name can differ from its builder: cactus() becomes "figure:saguaro", and pine() is
// registered twice, bare and with snow.
void defineWorldFigures(MeshCatalog& c) {
  c.defineFigure("figure:saloon", saloon());
  c.defineFigure("figure:bank", bank());
  c.defineFigure("figure:sheriffOffice", sheriffOffice());
  c.defineFigure("figure:store", store());
  c.defineFigure("figure:gunShop", gunShop());
  c.defineFigure("figure:stable", stable());
  c.defineFigure("figure:house", house());
  c.defineFigure("figure:church", church());
  c.defineFigure("figure:hotel", hotel());
  c.defineFigure("figure:undertaker", undertaker());
  c.defineFigure("figure:waterTower", waterTower());
  c.defineFigure("figure:windmill", windmill());
  c.defineFigure("figure:windmillWheel", windmillWheel());
  c.defineFigure("figure:saguaro", cactus());
  c.defineFigure("figure:pricklyPear", pricklyPear());
  c.defineFigure("figure:pine", pine(false));
  c.defineFigure("figure:snowPine", pine(true));
  c.defineFigure("figure:oak", oak());
  c.defineFigure("figure:deadTree", deadTree());
  c.defineFigure("figure:sagebrush", sagebrush());
  c.defineFigure("figure:rock", rock(kRock));
  c.defineFigure("figure:boulder", boulder(kRock));
  c.defineFigure("figure:reeds", reeds());
  c.defineFigure("figure:fence", fence());
  c.defineFigure("figure:trough", trough());
  c.defineFigure("figure:hitchRail", hitchRail());
  c.defineFigure("figure:barrels", barrels());
  c.defineFigure("figure:wagon", wagon());
  c.defineFigure("figure:haystack", haystack());
  c.defineFigure("figure:barn", barn());
  c.defineFigure("figure:huntCamp", huntCamp());
  c.defineFigure("figure:totem", totem());
  c.defineFigure("figure:cabin", cabin());
  c.defineFigure("figure:shack", shack());
  c.defineFigure("figure:signpost", signpost());
  c.defineFigure("figure:graves", graves());
  c.defineFigure("figure:oilWell", oilWell());
  c.defineFigure("figure:mineEntrance", mineEntrance());
  c.defineFigure("figure:farMesa", farMesa(kRedRock));
  c.defineFigure("figure:farPeak", farPeak());
  c.defineFigure("figure:pier", pier());
}

}  // namespace drovan::world
