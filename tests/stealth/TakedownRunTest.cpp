// A whole mission with takedowns, at the keyboard: into Peor's deputies' room, the deputy there
// knocked out from behind, across to the front office, the deputy there knocked out from the
// side, out of the street door, and the takedowns' points on the results.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "Sneak.h"
#include "chase/levelResults.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "stealth/stealthCutscenes.h"

namespace drovan {
namespace {

test::RoutePoint at(float x, float z, bool wait = false, bool crouched = false) {
  return {{x, 0.0f, z}, wait, crouched, false};
}
test::RoutePoint covered(float x, float z) {
  return {{x, 0.0f, z}, false, true, true};
}

// Slips up on one lawman at the keyboard and knocks him out: waits where he is until the man
// walks away from him with a way to go yet, then runs up behind him, or to his side (the side
// nearer Keld), and presses F once there.
class Stalker {
 public:
  Stalker(test::Mission& m) : m_(m), sneak_(m.engine, m.in), keys_(m.engine, m.in) {}

  /// True once `law` is down; false when Keld was caught or the frames ran out.
  bool takeDown(lawmanStealth& law, bool fromBehind, int maxFrames) {
    stealthMovement* k = m_.keld();
    stealthCC* cc = m_.cc();
    bool going = false;
    Vector3 offset{0, 0, -0.8f};
    for (int f = 0; f < maxFrames; ++f) {
      if (cc->caught) return release(false, "caught by " + cc->caughtBy->name);
      if (law.ko) return release(true, "");
      if (k->hidden) {
        // The takedown plays.
        hold({});
        m_.engine.step();
        continue;
      }
      const Vector3 me = k->transform().position();
      const Transform& lt = law.transform();
      Vector3 toMe = me - lt.position();
      toMe.y = 0.0f;
      Vector3 heading = law.target - lt.position();
      heading.y = 0.0f;
      if (!going) {
        // Off he goes, away from Keld, a good way from his next stop.
        const bool away = law.anim->getBool("walk") && heading.magnitude() > 2.5f &&
                          Vector3::dot(heading.normalized(), toMe.normalized()) < -0.5f &&
                          Vector3::dot(lt.forward(), toMe.normalized()) < -0.5f;
        going = away && !othersWatch(law, me);
        if (!going) {
          hold({});
          m_.engine.step();
          continue;
        }
        if (k->crouch) tapKey(Key::C);
        if (!k->dashing) tapKey(Key::LeftShift);
        if (!fromBehind)
          offset = {lt.inverseTransformPoint(me).x < 0.0f ? -0.85f : 0.85f, 0, -0.3f};
      }
      const Vector3 spot = lt.position() + lt.rotation() * offset;
      Vector3 d = spot - me;
      d.y = 0.0f;
      const Vector3 local = lt.inverseTransformPoint(me);
      const float share = local.z / std::max(local.magnitude(), 1e-3f);
      const bool placed = fromBehind ? share <= -0.9f : share > -0.7f;
      // Lit this step by his zone (it fades from 1 by the frame time once out of it).
      if (k->tkdownAlpha > 0.95f && placed) {
        hold({});
        tapKey(Key::F);
        continue;
      }
      // Walking the last stretch, so as not to run into him.
      if (k->dashing && d.magnitude() < 1.2f) {
        tapKey(Key::LeftShift);
        continue;
      }
      hold(d.magnitude() > 0.15f ? d : Vector3{});
      m_.engine.step();
    }
    return release(false, "out of time");
  }
  std::string outcome;

 private:
  bool othersWatch(const lawmanStealth& victim, Vector3 from) const {
    for (lawmanStealth* l : m_.engine.findObjectsOfType<lawmanStealth>())
      if (l != &victim && !l->ko && sneak_.watched(from, true)) return true;
    return false;
  }
  void tapKey(Key key) { keys_.tap(key); }
  void hold(Vector3 d) { keys_.hold(d); }
  bool release(bool result, std::string why) {
    hold({});
    m_.engine.step();
    outcome = std::move(why);
    return result;
  }
  test::Mission& m_;
  test::Sneak sneak_;
  test::ArrowKeys keys_;
};

lawmanStealth* named(test::Mission& m, const std::string& name) {
  for (lawmanStealth* l : m.engine.findObjectsOfType<lawmanStealth>())
    if (l->gameObject().name == name) return l;
  return nullptr;
}

TEST(TakedownRun, TwoDeputiesKnockedOutOneFromBehindOneFromTheSideThenOutWithTheirPoints) {
  test::Mission m("law_stealth1");
  bool made = false;
  std::string why;
  for (int attempt = 0; attempt < 6 && !made; ++attempt) {
    stealthCC* cc = m.cc();
    test::Sneak sneak(m.engine, m.in);
    Stalker stalker(m);
    // Out of the back room, crouched behind the deputies' room's long counter.
    const bool inRoom =
        sneak.walk({at(5.5f, -6.0f), at(5.4f, -4.1f, true), at(3.5f, -4.0f), at(3.5f, -2.4f),
                    at(1.4f, -1.9f), at(-0.5f, -1.9f, false, true), at(-2.5f, -1.9f, true, true)},
                   60 * 60);
    lawmanStealth* first = named(m, "Deputy0");
    lawmanStealth* second = named(m, "Deputy1");
    ASSERT_TRUE(first && second);
    bool ok = inRoom && stalker.takeDown(*first, true, 60 * 60);
    why = inRoom ? stalker.outcome : sneak.outcome;
    if (ok) {
      EXPECT_EQ(cc->stealthStats, 500) << "from behind";
      // Crouched in the cover of the counter's near side until the way to the door is clear,
      // through it crouched to the crates, and there to wait for the front office's deputy.
      // (Round the counter's west end first when the takedown left him behind it.)
      const bool behindCounter = m.keld()->transform().position().z < -1.0f;
      std::vector<test::RoutePoint> toTheDoor;
      if (behindCounter)
        toTheDoor = {covered(-4.4f, -1.9f), covered(-4.9f, -0.6f), covered(-4.6f, 0.0f)};
      for (const test::RoutePoint& p :
           {at(-3.0f, -0.3f, false, true), test::RoutePoint{{-3.0f, 0, -0.3f}, true, true, true},
            at(-2.5f, 0.9f), covered(-2.5f, 2.0f), covered(-2.5f, 4.0f)})
        toTheDoor.push_back(p);
      ok = sneak.walk(toTheDoor, 60 * 40) && stalker.takeDown(*second, false, 60 * 60);
      why = stalker.outcome.empty() ? sneak.outcome : stalker.outcome;
    }
    if (ok) {
      EXPECT_EQ(cc->stealthStats, 750) << "and from the side";
      ok = sneak.walk({covered(-2.5f, 4.0f), covered(-0.5f, 4.0f), covered(-0.5f, 6.0f),
                       covered(0.5f, 6.6f), covered(0.5f, 7.3f)},
                      60 * 40) &&
           cc->victory;
      why = sneak.outcome;
    }
    made = ok;
    if (made) break;
    // Caught (or stuck): the office again from the back door.
    if (!cc->caught) cc->YOUCAUGHT(cc->gameObject());
    for (int f = 0; f < 60 * 8 && m.engine.findObjectOfType<stealthCC>() == cc; ++f)
      m.engine.step();
    m.engine.run(30);
  }
  ASSERT_TRUE(made) << why;
  stealthCC* cc = m.cc();
  EXPECT_TRUE(named(m, "Deputy0")->ko);
  EXPECT_TRUE(named(m, "Deputy1")->ko);
  levelResults* results = m.engine.findObjectOfType<levelResults>();
  ASSERT_NE(results, nullptr);
  for (int f = 0; f < 60 * 15 && results->waitInput != 1; ++f)
    m.engine.step();
  ASSERT_EQ(results->waitInput, 1);
  EXPECT_EQ(cc->stealthStats, 750);
  EXPECT_EQ(results->totalTimeBonus, 750);
  ASSERT_TRUE(results->timeBonus);
  EXPECT_NE(results->timeBonus->text.find("750"), std::string::npos) << results->timeBonus->text;
}

}  // namespace
}  // namespace drovan
