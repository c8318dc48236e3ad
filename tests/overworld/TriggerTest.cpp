// What the horse rides into: jump ledges, water, oil pickups and the final mission's gate.
#include "OwHubFixture.h"
#include "frontend/fauxShadow.h"
#include "overworld/owCollectible.h"
#include "platform/media/ParticleEffect.h"

namespace drovan::test {

namespace {

// Builds a box that reports contact without blocking, named and tagged with the same text. The
// engine owns the object; the returned reference lets a test move or destroy it later.
GameObject& triggerBox(Engine& e, std::string_view tag, Vector3 at, Vector3 size) {
  GameObject& o = e.createObject(std::string(tag));
  o.tag = std::string(tag);
  o.transform().setPosition(at);
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return o;
}

struct JumpRow {
  bool groundAhead;
  bool jumps;
};

class JumpLedge : public ::testing::TestWithParam<JumpRow> {};

TEST_P(JumpLedge, AnOwJumpTriggerJumpsOnlyWhereNoGroundRisesAhead) {
  OverworldScene s;
  s.seconds(1.0f);
  const Vector3 at = s.rider->transform().position();
  // Centred on the rider, so he is inside the trigger from the first step and need not ride to it.
  triggerBox(s.engine, owtags::owJump, at, {6, 4, 6});
  if (GetParam().groundAhead) {
    GameObject& bank = s.engine.createObject("bank");
    // The layer makes the box count as ground. With its centre at 0.5 and a height of 1, it rises
    // from the rider's level to 1 above it, between 1 and 2 units ahead.
    bank.layer = owlayers::kGround;
    bank.transform().setPosition(at + Vector3{0, 0.5f, 1.5f});
    bank.addComponent<BoxCollider>().size = {6, 1, 1};
  }
  // Six steps of 0.021 make about an eighth of a second, so the checks below see the start of the
  // jump, with grav still high.
  for (int i = 0; i < 6; ++i) {
    s.riderAnim().setFloat(owanim::speed, 1.5f);
    s.engine.step(0.021f);
  }
  EXPECT_EQ(s.rider->animTag(owanim::tagJump), GetParam().jumps);
  // Compared as a truth value in both directions, so a refused jump must not start the cooldown
  // either.
  EXPECT_EQ(s.rider->jumpCooldown > 1.0f, GetParam().jumps);
  if (GetParam().jumps) {
    EXPECT_GT(s.rider->grav, 15.0f);
    EXPECT_GT(s.rider->transform().position().y, at.y + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ledges, JumpLedge,
                         ::testing::Values(JumpRow{false, true}, JumpRow{true, false}));

TEST(Triggers, AJumpRisesFallsAndLandsBackOnTheGround) {
  OverworldScene s;
  s.seconds(1.0f);
  const Vector3 at = s.rider->transform().position();
  GameObject& ledge = triggerBox(s.engine, owtags::owJump, at, {6, 4, 6});
  for (int i = 0; i < 4; ++i) {
    s.riderAnim().setFloat(owanim::speed, 1.5f);
    s.engine.step(0.021f);
  }
  ASSERT_TRUE(s.rider->animTag(owanim::tagJump));
  // Removed while the horse is in the air, so that coming down on the same spot cannot set off
  // another jump.
  s.engine.destroy(ledge);
  float highest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    s.engine.step(0.02f);
    // The peak falls somewhere within these 2.4 seconds, so the height is sampled each frame and
    // not just at the end.
    highest = std::max(highest, s.rider->transform().position().y);
  }
  EXPECT_GT(highest, 1.5f);
  EXPECT_NEAR(s.rider->transform().position().y, 0.0f, 0.35f);
  EXPECT_FALSE(s.rider->animTag(owanim::tagJump));
}

TEST(Triggers, WaterHidesTheShadowAndTheHorseCountsAsSwimmingUntilItLeaves) {
  OverworldScene s;
  s.seconds(0.5f);
  const Vector3 at = s.rider->transform().position();
  // Starts 40 units off, which gives a dry reading first. Moving the water instead of the horse
  // then makes the entry and the exit happen at known frames.
  GameObject& water = triggerBox(s.engine, owtags::GROUND_WATER, at + Vector3{0, 0, 40}, {8, 3, 8});
  s.engine.run(3);
  EXPECT_FALSE(s.rider->inWater);
  water.transform().setPosition(at);
  s.engine.run(5);
  EXPECT_TRUE(s.rider->shadow->hideShadow);
  EXPECT_TRUE(s.rider->inWater);
  water.transform().setPosition(at + Vector3{0, 0, 40});
  s.engine.run(5);
  EXPECT_FALSE(s.rider->inWater);
}

struct OilRow {
  bool glowing;
  int pieces;
};

class OilPickup : public ::testing::TestWithParam<OilRow> {};

TEST_P(OilPickup, AGlowingPickupGivesOnePieceOfOil) {
  OverworldScene s;
  s.seconds(0.5f);
  const Vector3 at = s.rider->transform().position();
  // Kept at a distance until the glow and the collectible are attached, or the rider could touch a
  // half-built pickup.
  GameObject& pickup = triggerBox(s.engine, owtags::oil, at + Vector3{0, 0, 40}, {2, 2, 2});
  GameObject& glowing = s.engine.createObject("glow", &pickup.transform());
  ParticleEffect& glow = glowing.addComponent<ParticleEffect>();
  owCollectible& oil = pickup.addComponent<owCollectible>();
  oil.idleParticle = glow;
  s.engine.step();
  // A pickup already taken shows no glow.
  if (!GetParam().glowing) glowing.setActive(false);
  // Bringing it to the rider makes the contact, after the glow has been put in the state this row
  // asks for.
  pickup.transform().setPosition(at);
  s.engine.run(5);
  EXPECT_EQ(s.hub->oil.oilPiece, GetParam().pieces);
  EXPECT_EQ(oil.collected, GetParam().glowing);
  // Holds for both rows: taking the pickup stops the glow, and the inactive one was not playing.
  EXPECT_FALSE(glow.isPlaying());
}

// A pickup taken comes back ten seconds later, once Keld has ridden 50 units off; its glow
// runs on meanwhile whenever it is there to take.
TEST(Triggers, AnOilPickupComesBackAfterTenSecondsOnceKeldHasRiddenOff) {
  OverworldScene s;
  s.seconds(0.5f);
  const Vector3 at = s.rider->transform().position();
  GameObject& pickup = triggerBox(s.engine, owtags::oil, at + Vector3{0, 0, 40}, {2, 2, 2});
  GameObject& glowing = s.engine.createObject("glow", &pickup.transform());
  ParticleEffect& glow = glowing.addComponent<ParticleEffect>();
  // A glow of half a second that does not loop runs out well within the two seconds below, so
  // being available then depends on its restart.
  glow.looping = false;
  glow.duration = 0.5f;
  owCollectible& oil = pickup.addComponent<owCollectible>();
  oil.idleParticle = glow;
  s.seconds(2.0f);
  EXPECT_TRUE(oil.available()) << "a glow that ran out starts again";
  pickup.transform().setPosition(at);
  s.engine.run(5);
  ASSERT_TRUE(oil.collected);
  EXPECT_FALSE(oil.available());
  // Far off but too soon; then late enough but close by: still gone.
  s.rider->transform().setPosition(at + Vector3{0, 0, 60});
  // 60 units is beyond the 50 needed, but 5 seconds is short of ten.
  s.seconds(5.0f);
  EXPECT_FALSE(oil.available());
  s.rider->transform().setPosition(at + Vector3{0, 0, 30});
  // Now about 12 seconds have passed, but 30 units is too near. Each condition is thus shown to be
  // insufficient alone.
  s.seconds(7.0f);
  EXPECT_FALSE(oil.available());
  s.rider->transform().setPosition(at + Vector3{0, 0, 60});
  s.engine.run(3);
  EXPECT_TRUE(oil.available());
  // Coming back makes the pickup available again but adds no oil; that takes another touch.
  EXPECT_EQ(s.hub->oil.oilPiece, 1);
}

INSTANTIATE_TEST_SUITE_P(Pickups, OilPickup, ::testing::Values(OilRow{true, 1}, OilRow{false, 0}));

TEST(Triggers, TheFinalGateFadesOutAndLoadsTheFourthCutsceneOnce) {
  OverworldScene s;
  s.seconds(0.5f);
  const Vector3 at = s.rider->transform().position();
  triggerBox(s.engine, owtags::enemyTrigger, at, {6, 4, 6});
  s.engine.run(3);
  EXPECT_TRUE(s.hub->leavingOverworld);
  EXPECT_TRUE(s.rider->keepTS);
  // Still in the overworld after 63 frames and gone by 103, so the fade has to end between the
  // two.
  s.engine.run(60);
  EXPECT_EQ(s.scene(), "Overworld");
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 1.0f);  // kept at 1 though leaving slows the game
  s.engine.run(40);
  EXPECT_EQ(s.scene(), "cut_cutscene4");
  // The horse stands in the gate during the whole fade, so a count of 1 shows that staying there
  // does not start a second load.
  EXPECT_EQ(s.world.loads["cut_cutscene4"], 1);
}

}  // namespace

}  // namespace drovan::test
