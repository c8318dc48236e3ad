/*
 * Tests that a figure's parts, skeleton, posed mesh and animation clips fit together. Clips reach
 * bones by name, while mesh chunks and vertices reach them by index, so both kinds of link are
 * checked. For the tests that need a live figure, spawn() makes the renderer and the bones, and an
 * Animator added afterwards moves those bones as the engine steps. drawnBounds() then carries the
 * posed mesh through the bones' current places, which lets a test compare what is drawn with the
 * mesh at rest.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/GameAssets.h"
#include "content/figures/GameFigures.h"
#include "content/figures/HuntAnimalFigures.h"
#include "content/figures/HuntBirdFigures.h"
#include "content/figures/HunterArms.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Skeleton.h"
#include "platform/scene/FigureMesh.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {
namespace {

// A figure spawned the way content does it: a renderer showing the mesh, then its bones.
GameObject& spawn(Engine& engine, const std::string& mesh) {
  // The mesh id doubles as the object's name. The engine owns the object, so the reference is good
  // only while the engine lives.
  GameObject& o = engine.createObject(mesh);
  o.addComponent<MeshRenderer>().mesh = mesh;
  Skeleton::articulate(o, mesh);
  return o;
}

bool isPerson(const std::string& id) {
  // Keld's outfits ("figure:rider-duster", "figure:keld-poncho", ...) are people too.
  return id.starts_with("figure:rider") || id == "figure:townsfolk" || id == "figure:lawman" ||
         id == "figure:lawrider" || id.starts_with("figure:keld");
}

// Sorts the figures into three kinds, each with its own list of bones: people by id, birds by rig,
// and the rest as four-legged animals. A new person whose id isPerson() does not know would land
// among the animals and fail for want of a tail and front legs.
TEST(FigureSkeleton, EveryBuiltInFigureHasBonesAndPeopleAnswerTheHumanoidNames) {
  Engine engine;
  registerGameAssets(engine);
  for (const CompositeFigure& f : gameFigures()) {
    SCOPED_TRACE(f.id);
    ASSERT_NE(f.skeleton, nullptr);
    GameObject& o = spawn(engine, f.id);
    Skeleton* sk = o.getComponent<Skeleton>();
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->boneCount(), static_cast<int>(f.skeleton->bones.size()));
    Animator& a = o.addComponent<Animator>();
    if (isPerson(f.id)) {
      // The list below names 14 bones, so this count is what guards the ones it leaves out.
      EXPECT_EQ(sk->boneCount(), 17);
      for (HumanBodyBones b :
           {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Chest,
            HumanBodyBones::Neck, HumanBodyBones::Head, HumanBodyBones::LeftUpperArm,
            HumanBodyBones::RightUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
            HumanBodyBones::RightHand, HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightLowerLeg,
            HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot}) {
        Transform* t = a.getBoneTransform(b);
        ASSERT_NE(t, nullptr) << defaultBoneName(b);
        EXPECT_TRUE(t->isChildOf(o.transform()));
      }
      // The head is above the hands, the hands above the feet, left on the left.
      Vector3 head = a.getBoneTransform(HumanBodyBones::Head)->position();
      Vector3 hand = a.getBoneTransform(HumanBodyBones::LeftHand)->position();
      Vector3 foot = a.getBoneTransform(HumanBodyBones::LeftFoot)->position();
      EXPECT_GT(head.y, hand.y);
      EXPECT_GT(hand.y, foot.y);
      EXPECT_LT(hand.x, 0.0f);
    } else if (sk->rig() == "bird") {
      // Head is the humanoid name that birds and animals must answer too; their other bones are
      // looked up by the rig's own names.
      EXPECT_NE(a.getBoneTransform(HumanBodyBones::Head), nullptr);
      EXPECT_NE(sk->bone("LeftWing"), nullptr);
    } else {
      for (const char* name : {"Hips", "Spine", "Neck", "Head", "Tail", "LeftFrontUpperLeg",
                               "LeftFrontLowerLeg", "LeftFrontFoot", "RightHindFoot"})
        EXPECT_NE(sk->bone(name), nullptr) << name;
      EXPECT_NE(a.getBoneTransform(HumanBodyBones::Head), nullptr);
    }
  }
}

TEST(FigureSkeleton, ThePosedMeshAtRestIsTheRigidMesh) {
  for (const CompositeFigure& f : gameFigures()) {
    SCOPED_TRACE(f.id);
    // The posed mesh is built separately for each detail level, so each level has its own chunks
    // to check.
    for (int detail = 0; detail < kFigureDetailLevels; ++detail) {
      MeshData rigid = buildFigureMesh(f.parts, detail);
      MeshData posed = buildArticulatedFigureMesh(f.parts, *f.skeleton, detail);
      // Splitting the mesh by bone may neither add nor drop vertices.
      ASSERT_EQ(posed.vertices.size(), rigid.vertices.size());
      ASSERT_FALSE(posed.chunks.empty());
      // Chunks cover every index, in bone order; moved to their joints they rebuild the figure.
      uint32_t next = 0;
      // Bone -1 marks a chunk that belongs to no bone, so the start value is one lower to let such
      // a chunk come first. The strict order also means one chunk per bone: -1, 0, 3 passes, while
      // 0, 3, 3 fails.
      int lastBone = -2;
      Bounds rebuilt;
      bool first = true;
      for (const MeshChunk& c : posed.chunks) {
        EXPECT_EQ(c.firstIndex, next);
        EXPECT_GT(c.bone, lastBone);
        lastBone = c.bone;
        next += c.indexCount;
        // A chunk's box is measured from its bone's joint, so the joint is added back. A chunk
        // without a bone is already in the figure's own space and gets no offset.
        Vector3 joint =
            c.bone >= 0 ? f.skeleton->bones[static_cast<size_t>(c.bone)].joint : Vector3::zero();
        // Two opposite corners are enough, because the chunk is only shifted here and never
        // turned.
        for (Vector3 corner : {c.bounds.min() + joint, c.bounds.max() + joint}) {
          if (first) {
            // The first corner starts the box, so that no default box is mixed into the result.
            rebuilt = Bounds(corner, Vector3::zero());
            first = false;
          } else {
            rebuilt.encapsulate(corner);
          }
        }
      }
      // Each chunk began where the one before it ended, so reaching the full index count proves
      // that there are no gaps and no overlaps.
      EXPECT_EQ(next, posed.indices.size());
      Bounds b = rigid.bounds();
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(rebuilt.min()[axis], b.min()[axis], 1e-3f);
        EXPECT_NEAR(rebuilt.max()[axis], b.max()[axis], 1e-3f);
      }
    }
  }
}

// Every clip the game's figures play, by rig, and every bone a clip keys exists on each of the
// rig's figures (a misspelt bone would leave a limb still).
TEST(FigureSkeleton, TheClipLibraryCoversTheGamesClipsOnRealBones) {
  Engine engine;
  registerGameAssets(engine);
  const AnimationClipLibrary& lib = engine.service<AnimationClipLibrary>();
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"horse", {"idle", "walk", "gallop", "jump", "stun", "rob", "bribe", "hide", "dash"}},
      {"rider",
       {"idle", "walk", "gallop", "jump", "stun", "rob", "bribe", "hide", "dash", "ride", "shoot",
        "fall off"}},
      {"person",
       {"idle", "walk", "run", "flee", "stun", "RUN OVER", "think", "THINKING", "deal", "snitch",
        "crouch", "peek", "knocked out", "lie", "lie 1", "lie 2", "lie 3"}},
      {"beast", {"idle", "graze", "walk", "run", "charge", "attack", "hit", "die"}},
      {"bird", {"idle", "fly", "fall"}},
  };
  for (const auto& [rig, names] : wanted)
    for (const std::string& n : names)
      EXPECT_TRUE(lib.has(rig, n)) << rig << " " << n;

  // One set of bone names per rig is enough only because figures that share a rig are required to
  // have equal sets.
  std::map<std::string, std::set<std::string>> bonesOfRig;
  std::vector<CompositeFigure> figures = gameFigures();
  for (CompositeFigure& f : huntAnimalFigures())
    figures.push_back(std::move(f));
  for (CompositeFigure& f : huntBirdFigures())
    figures.push_back(std::move(f));
  for (const CompositeFigure& f : figures) {
    std::set<std::string> bones;
    for (const BoneDef& b : f.skeleton->bones)
      bones.insert(b.name);
    // Without this comparison the clips would be checked against the last figure of each rig
    // alone, since the line below overwrites the set.
    if (bonesOfRig.count(f.skeleton->rig)) {
      EXPECT_EQ(bonesOfRig[f.skeleton->rig], bones) << f.id;
    }
    bonesOfRig[f.skeleton->rig] = bones;
  }
  // The hunter's first-person arms are built bone by bone rather than as one figure mesh.
  for (const BoneDef& b : hunterArmsSkeleton()->bones)
    bonesOfRig[hunterArmsSkeleton()->rig].insert(b.name);
  // Goes through every rig the library holds, not just those listed above. A rig with clips but no
  // known skeleton stops the test here, before operator[] could quietly create an empty set for
  // it.
  for (const std::string& rig : lib.rigs()) {
    ASSERT_TRUE(bonesOfRig.count(rig)) << rig;
    for (const std::string& name : lib.names(rig)) {
      AnimationClipPtr clip = lib.find(rig, name);
      for (const BoneTrack& t : clip->tracks)
        EXPECT_TRUE(bonesOfRig[rig].count(t.bone)) << rig << " " << name << " " << t.bone;
    }
  }
}

// The box around a posed figure as the renderer places its vertices.
Bounds drawnBounds(Engine& engine, const GameObject& figure) {
  // Vertices are stored relative to their bone's joint, and figureBoneMatrix takes them to the
  // world in the skeleton's present pose. A later call therefore gives a different box once the
  // bones have moved. The check is non-fatal because a function that returns a value can't use
  // ASSERT; if the build fails, the loop has no vertices and the default box comes back.
  MeshData posed;
  EXPECT_TRUE(engine.service<MeshCatalog>().buildArticulated(
      figure.getComponent<MeshRenderer>()->mesh, posed));
  const Skeleton& sk = *figure.getComponent<Skeleton>();
  Bounds out;
  for (size_t i = 0; i < posed.vertices.size(); ++i) {
    const MeshVertex& v = posed.vertices[i];
    const Vector3 w = figureBoneMatrix(figure.transform(), sk, static_cast<int>(v.bone))
                          .multiplyPoint3x4(v.position);
    if (i == 0)
      out = Bounds(w, Vector3::zero());
    else
      out.encapsulate(w);
  }
  return out;
}

TEST(FigureSkeleton, AScaledFigureIsDrawnAtItsScaleStandingOrGalloping) {
  // Enlarged, shrunk and uneven scales are all tried. With {2, 1, 1} a width of 0.5 at rest must
  // be drawn as 1.0, while height and length stay as they were.
  const Vector3 scales[] = {{1, 1, 1}, {3, 3, 3}, {0.5f, 0.5f, 0.5f}, {2, 1, 1}};
  for (Vector3 scale : scales) {
    SCOPED_TRACE(testing::Message() << "scale " << scale.x << " " << scale.y << " " << scale.z);
    Engine engine;
    registerGameAssets(engine);
    GameObject& holder = engine.createObject("holder");
    holder.transform().setPosition({4, 0, -2});
    GameObject& horse = spawn(engine, "figure:horse");
    // Passing false keeps the horse's local place instead of its world place, so it moves to the
    // holder at (4, 0, -2). A drawn box that ignored the parent would miss the check on the centre
    // at x = 4.
    horse.transform().setParent(&holder.transform(), false);
    horse.transform().setLocalScale(scale);
    MeshData rigid;
    ASSERT_TRUE(engine.service<MeshCatalog>().build("figure:horse", rigid));
    const Bounds rest = rigid.bounds();
    const Bounds drawn = drawnBounds(engine, horse);
    // What culling tests against holds the whole drawn figure.
    const Bounds culled = horse.getComponent<MeshRenderer>()->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(drawn.size()[axis], rest.size()[axis] * scale[axis], 1e-3f) << axis;
      EXPECT_GE(drawn.min()[axis], culled.min()[axis] - 1e-3f) << axis;
      EXPECT_LE(drawn.max()[axis], culled.max()[axis] + 1e-3f) << axis;
    }
    // Galloping, the legs swing but the figure keeps its scaled height.
    horse.addComponent<Animator>(
        AnimatorControllerBuilder("h").state("gallop").length(0.5f).loop().build());
    engine.run(20);
    const Bounds moving = drawnBounds(engine, horse);
    // The legs change the height a little, so a quarter either way is allowed: a figure 2 high at
    // rest and scaled by 3 may measure 4.5 to 7.5.
    EXPECT_NEAR(moving.size().y, rest.size().y * scale.y, 0.25f * rest.size().y * scale.y);
    EXPECT_NEAR(moving.center.x, 4.0f, 0.25f * scale.x + 0.2f);
  }
}

TEST(FigureSkeleton, AGallopingHorseMovesItsLegsAgainstItsBody) {
  Engine engine;
  registerGameAssets(engine);
  GameObject& horse = spawn(engine, "figure:horse");
  horse.addComponent<Animator>(
      AnimatorControllerBuilder("h").state("gallop").length(0.5f).loop().build());
  Skeleton& sk = *horse.getComponent<Skeleton>();
  Transform* hoof = sk.bone("LeftFrontFoot");
  Transform* hind = sk.bone("RightHindFoot");
  ASSERT_NE(hoof, nullptr);
  std::vector<float> reach, hindReach;
  // Thirty steps of 1/60 s make 0.5 s, the length given to the gallop state, so the samples cover
  // one whole stride with both ends of each swing.
  for (int i = 0; i < 30; ++i) {
    engine.step(1.0f / 60.0f);
    reach.push_back(hoof->position().z);
    hindReach.push_back(hind->position().z);
  }
  // The distance between the furthest back and furthest forward sample. It reads through both
  // iterators, so the list must not be empty.
  auto span = [](const std::vector<float>& v) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
  };
  // The horse stands still (no root motion asked for) while each hoof swings back and forth.
  EXPECT_FLOAT_EQ(horse.transform().position().z, 0.0f);
  EXPECT_GT(span(reach), 0.3f);
  EXPECT_GT(span(hindReach), 0.3f);
  EXPECT_NE(reach[5], hindReach[5]);
}

}  // namespace
}  // namespace drovan
