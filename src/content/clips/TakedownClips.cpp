#include "content/clips/TakedownClips.h"

#include <string>
#include <vector>

#include "content/clips/GameClips.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"

namespace drovan {

namespace {

using Key = ClipBuilder::Key;

// Ends a falling man in lying pose `pose` at normalized time `down`: each bone of `from` goes
// from its rest through its key there to its turn in the pose (rest when the pose leaves it
// alone), and the pose's other bones from rest at the first key's time to their turn.
void endLying(ClipBuilder& c, int pose, float down,
              const std::vector<std::pair<std::string, Key>>& from) {
  const std::vector<BonePose> lying = lyingPose(pose);
  for (const auto& [bone, start] : from) {
    Vector3 end;
    for (const BonePose& b : lying)
      if (bone == b.bone) end = b.euler;
    c.keys(bone, {{0, {}}, start, {down, end}, {1, end}});
  }
  for (const BonePose& b : lying) {
    bool keyed = false;
    for (const auto& f : from)
      keyed |= f.first == b.bone;
    if (!keyed)
      c.keys(b.bone, {{0, {}}, {from.front().second.time, {}}, {down, b.euler}, {1, b.euler}});
  }
}

void keldTakedowns(AnimationClipLibrary& lib, const std::string& rig) {
  {
    // From behind: both arms round the neck, held, then the man lowered and a step aside.
    ClipBuilder c("td choke", 3.0f);
    c.loop(false);
    c.keys("RightUpperArm",
           {{0, {}}, {0.17f, {-95, 0, 35}}, {0.63f, {-95, 0, 35}}, {0.85f, {-45, 0, 20}}, {1, {}}});
    c.keys("RightLowerArm",
           {{0, {}}, {0.17f, {-110, 0, 0}}, {0.63f, {-115, 0, 0}}, {0.85f, {-60, 0, 0}}, {1, {}}});
    c.keys(
        "LeftUpperArm",
        {{0, {}}, {0.17f, {-80, 0, -30}}, {0.63f, {-82, 0, -30}}, {0.85f, {-40, 0, -15}}, {1, {}}});
    c.keys("LeftLowerArm",
           {{0, {}}, {0.17f, {-120, 0, 0}}, {0.63f, {-125, 0, 0}}, {0.85f, {-60, 0, 0}}, {1, {}}});
    c.keys("Spine", {{0, {}},
                     {0.17f, {-8, 0, 0}},
                     {0.4f, {-12, 0, 0}},
                     {0.63f, {-10, 0, 0}},
                     {0.85f, {28, 0, 0}},
                     {1, {}}});
    c.keys("Head", {{0, {}}, {0.17f, {10, 0, 0}}, {0.85f, {25, 0, 0}}, {1, {}}});
    for (const char* n : {"Left", "Right"}) {
      c.keys(std::string(n) + "UpperLeg",
             {{0, {}}, {0.63f, {-10, 0, 0}}, {0.85f, {-55, 0, 0}}, {1, {}}});
      c.keys(std::string(n) + "LowerLeg",
             {{0, {}}, {0.63f, {15, 0, 0}}, {0.85f, {80, 0, 0}}, {1, {}}});
    }
    c.offsetKeys({{0, {}}, {0.63f, {}}, {0.85f, {0, -0.3f, 0}}, {1, {}}});
    // The hold shakes as the man fights it.
    c.swing("Chest", {0, 0, 3}, 0.0f, 9.0f);
    lib.define(rig, c.build());
  }
  {
    // From behind, the other way: the pistol raised high and brought down on his head.
    ClipBuilder c("td butt", 2.6f);
    c.loop(false);
    c.keys("RightUpperArm", {{0, {}},
                             {0.23f, {-170, 0, 10}},
                             {0.3f, {-175, 0, 10}},
                             {0.35f, {-60, 0, 0}},
                             {0.5f, {-55, 0, 0}},
                             {1, {}}});
    c.keys("RightLowerArm",
           {{0, {}}, {0.23f, {-70, 0, 0}}, {0.35f, {-20, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {}}});
    c.keys("LeftUpperArm", {{0, {}}, {0.23f, {-30, 0, -15}}, {0.5f, {-20, 0, -10}}, {1, {}}});
    c.keys("Spine",
           {{0, {}}, {0.23f, {-10, 0, 0}}, {0.35f, {18, 0, 0}}, {0.5f, {12, 0, 0}}, {1, {}}});
    c.keys("RightUpperLeg", {{0, {}}, {0.2f, {-25, 0, 0}}, {0.35f, {-10, 0, 0}}, {1, {}}});
    c.keys("RightLowerLeg", {{0, {}}, {0.2f, {30, 0, 0}}, {0.35f, {10, 0, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  // A punch from the side: the fist drawn back, thrown, the body turning into it.
  for (int side = 0; side < 2; ++side) {
    const bool fromLeft = side == 0;
    const std::string arm = fromLeft ? "Right" : "Left";
    const std::string other = fromLeft ? "Left" : "Right";
    const float twist = fromLeft ? 1.0f : -1.0f;
    ClipBuilder c(fromLeft ? "td hook l" : "td hook r", 2.8f);
    c.loop(false);
    c.keys(arm + "UpperArm",
           {{0, {}}, {0.25f, {25, 0, 0}}, {0.32f, {-90, 0, 0}}, {0.45f, {-80, 0, 0}}, {1, {}}});
    c.keys(arm + "LowerArm",
           {{0, {}}, {0.25f, {-125, 0, 0}}, {0.32f, {-10, 0, 0}}, {0.45f, {-30, 0, 0}}, {1, {}}});
    c.keys(other + "UpperArm", {{0, {}}, {0.25f, {-45, 0, 0}}, {0.45f, {-30, 0, 0}}, {1, {}}});
    c.keys(other + "LowerArm", {{0, {}}, {0.25f, {-110, 0, 0}}, {0.45f, {-90, 0, 0}}, {1, {}}});
    c.keys("Spine", {{0, {}},
                     {0.25f, {0, -20 * twist, 0}},
                     {0.32f, {8, 25 * twist, 0}},
                     {0.45f, {5, 15 * twist, 0}},
                     {1, {}}});
    c.keys(other + "UpperLeg", {{0, {}}, {0.22f, {-25, 0, 0}}, {0.35f, {-15, 0, 0}}, {1, {}}});
    c.keys(other + "LowerLeg", {{0, {}}, {0.22f, {25, 0, 0}}, {0.35f, {15, 0, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
}

void lawmanTakedowns(AnimationClipLibrary& lib, const std::string& rig) {
  {
    // Held by the neck: hands at the arm, head back, kicking, then sagging onto his back.
    ClipBuilder c("td choked", 3.0f);
    c.loop(false);
    for (const char* n : {"Left", "Right"}) {
      c.keys(std::string(n) + "LowerArm",
             {{0, {}}, {0.17f, {-110, 0, 0}}, {0.63f, {-100, 0, 0}}, {0.85f, {}}, {1, {}}});
      c.keys(std::string(n) + "LowerLeg", {{0, {}},
                                           {0.3f, {n[0] == 'L' ? 35.0f : 5.0f, 0, 0}},
                                           {0.42f, {n[0] == 'L' ? 5.0f : 35.0f, 0, 0}},
                                           {0.55f, {n[0] == 'L' ? 30.0f : 8.0f, 0, 0}},
                                           {0.63f, {20, 0, 0}},
                                           {0.85f, {}},
                                           {1, {}}});
    }
    endLying(c, 0, 0.85f,
             {{"Hips", {0.63f, {-12, 0, 0}}},
              {"Head", {0.17f, {-25, 0, 0}}},
              {"Spine", {0.17f, {-12, 0, 0}}},
              {"LeftUpperArm", {0.17f, {-120, 0, -10}}},
              {"RightUpperArm", {0.17f, {-120, 0, 10}}}});
    c.offsetKeys({{0, {}},
                  {0.63f, {0, -0.05f, 0}},
                  {0.85f, {0, lyingDrop(0), 0}},
                  {1, {0, lyingDrop(0), 0}}});
    lib.define(rig, c.build());
  }
  {
    // Struck from behind: the head snaps forward, the knees go, and he falls on his face.
    ClipBuilder c("td clubbed", 2.6f);
    c.loop(false);
    for (const char* n : {"Left", "Right"}) {
      c.keys(std::string(n) + "UpperLeg",
             {{0, {}}, {0.35f, {}}, {0.55f, {-40, 0, 0}}, {0.75f, {}}, {1, {}}});
      c.keys(std::string(n) + "LowerLeg",
             {{0, {}}, {0.35f, {}}, {0.55f, {70, 0, 0}}, {0.75f, {}}, {1, {}}});
    }
    c.keys("Spine", {{0, {}}, {0.35f, {}}, {0.4f, {12, 0, 0}}, {0.75f, {}}, {1, {}}});
    endLying(c, 1, 0.75f,
             {{"Hips", {0.55f, {25, 0, 0}}},
              {"Head", {0.4f, {35, 0, 0}}},
              {"LeftUpperArm", {0.55f, {-40, 0, -20}}},
              {"RightUpperArm", {0.55f, {-30, 0, 20}}}});
    c.offsetKeys({{0, {}},
                  {0.35f, {}},
                  {0.55f, {0, -0.35f, 0}},
                  {0.75f, {0, lyingDrop(1), 0}},
                  {1, {0, lyingDrop(1), 0}}});
    lib.define(rig, c.build());
  }
  // Struck on the side: the head thrown round, the arms flung out as he spins, and down.
  for (int side = 0; side < 2; ++side) {
    const bool hitOnLeft = side == 0;
    const int pose = hitOnLeft ? 2 : 3;
    const float s = hitOnLeft ? 1.0f : -1.0f;
    ClipBuilder c(hitOnLeft ? "td spun r" : "td spun l", 2.8f);
    c.loop(false);
    c.keys("Spine", {{0, {}}, {0.32f, {}}, {0.36f, {0, 25 * s, -10 * s}}, {0.8f, {}}, {1, {}}});
    endLying(c, pose, 0.8f,
             {{"Hips", {0.6f, {10, 0, 30 * s}}},
              {"Head", {0.36f, {0, 40 * s, -20 * s}}},
              {"LeftUpperArm", {0.5f, {-20, 0, -70}}},
              {"RightUpperArm", {0.5f, {-20, 0, 70}}},
              {"LeftUpperLeg", {0.6f, {-20, 0, 0}}},
              {"RightUpperLeg", {0.6f, {-10, 0, 0}}},
              {"LeftLowerLeg", {0.6f, {30, 0, 0}}},
              {"RightLowerLeg", {0.6f, {20, 0, 0}}}});
    c.offsetKeys({{0, {}},
                  {0.32f, {}},
                  {0.6f, {0, -0.3f, 0}},
                  {0.8f, {0, lyingDrop(pose), 0}},
                  {1, {0, lyingDrop(pose), 0}}});
    lib.define(rig, c.build());
  }
}

}  // namespace

void defineTakedownClips(AnimationClipLibrary& library) {
  keldTakedowns(library, "person");
  lawmanTakedowns(library, "person");
}

}  // namespace drovan
