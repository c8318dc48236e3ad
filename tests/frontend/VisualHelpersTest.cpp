// The small visual components: signs darkening with the night, spinning and level-keeping
// props, the windmill's wheel, the one-word translation and the masked image.

#include <gtest/gtest.h>

#include <string>

#include "frontend/Rotate.h"
#include "frontend/fixMasking.h"
#include "frontend/fixedRotate.h"
#include "frontend/propAnim.h"
#include "frontend/quickTranslate.h"
#include "frontend/signBrightness.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/Material.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// Each test builds its own Engine, puts one small component on a bare object, changes what that
// component reacts to, steps some frames and reads the outcome from a sprite, transform, label or
// material. The engine is stepped after each change, because the components are expected to
// respond during a frame. Colours are compared channel by channel within 1e-4, alpha included, as
// the sign must keep its own.
void expectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(SignBrightness, ASignFollowsTheNightToBlackAndBackToItsRestingColour) {
  Engine engine;
  GameObject& board = engine.createObject("shopSign");
  SpriteRenderer& sprite = board.addComponent<SpriteRenderer>();
  const Color rest{0.8f, 0.6f, 0.4f, 0.9f};
  sprite.color = rest;
  board.addComponent<signBrightness>();
  struct Step {
    float dark;
    Color seen;
  };
  const Step steps[] = {{0.0f, rest},
                        {0.5f, {0.4f, 0.3f, 0.2f, 0.9f}},
                        {1.0f, {0.0f, 0.0f, 0.0f, 0.9f}},
                        {2.0f, {0.0f, 0.0f, 0.0f, 0.9f}},
                        {0.0f, rest}};
  // The rows run in order on one sprite. Half dark halves red, green and blue (0.8 to 0.4) and
  // leaves alpha at 0.9; 2.0 looks like 1.0, so the darkness is limited. The last row comes after
  // black, so the component has to remember the resting colour: scaling the current one would stay
  // at zero.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dark);
    engine.setGlobalFloat("_dark", s.dark);
    engine.step();
    expectColor(sprite.color, s.seen);
  }
}

TEST(Rotate, ItTurnsAHundredDegreesASecondAboutTheVerticalFromWhereItStood) {
  Engine engine;  // 60 frames a second
  GameObject& coin = engine.createObject("coin");
  coin.transform().setEulerAngles({10, 30, 0});
  coin.addComponent<Rotate>();
  engine.step();  // starts, and turns its first frame
  // Read after the first frame, so the next 60 frames make up exactly one second. deltaAngle gives
  // the signed shortest difference, so passing 360 does no harm, and 100 degrees stays below its
  // limit of 180.
  const float first = coin.transform().eulerAngles().y;
  engine.run(60);
  EXPECT_NEAR(Mathf::deltaAngle(first, coin.transform().eulerAngles().y), 100.0f, 0.05f);
  // The tilt of 10 survives only a turn about the world's upright; turning about the coin's own
  // tilted axis would change it.
  EXPECT_NEAR(coin.transform().eulerAngles().x, 10.0f, 0.05f);
}

TEST(FixedRotate, ItKeepsTheWorldRotationItStartedWithWhateverItsParentDoes) {
  Engine engine;
  GameObject& post = engine.createObject("post");
  GameObject& lamp = engine.createObject("lamp", &post.transform());
  lamp.transform().setLocalEulerAngles({0, 45, 0});
  lamp.addComponent<fixedRotate>();
  engine.step();
  // The reference is the world rotation while the post is still unturned. The post then turns on
  // all three axes, and one frame has to be enough to cancel that. Quaternions are compared
  // because one rotation can have several sets of Euler angles.
  const Quaternion start = lamp.transform().rotation();
  post.transform().setEulerAngles({20, 90, -10});
  engine.step();
  EXPECT_LT(Quaternion::angle(lamp.transform().rotation(), start), 0.01f);
}

TEST(PropAnim, AFanTurnsByItsRateAndAUfoStandsStill) {
  Engine engine;
  GameObject& wheel = engine.createObject("windmillWheel");
  propAnim& fan = wheel.addComponent<propAnim>();
  fan.rotDir = {0, 0, -75.0f};
  GameObject& ufo = engine.createObject("ufo");
  propAnim& still = ufo.addComponent<propAnim>();
  still.ps = propAnim::propStyle::UFO;
  // A rate is given on purpose: the standing still must come from the style, not from a rate of
  // zero.
  still.rotDir = {0, 90, 0};
  engine.run(30);  // half a second
  // -75 degrees a second for 0.5 s is -37.5. One frame's turn is 1.25 degrees, more than the
  // tolerance, so the very first frame has to count too.
  EXPECT_NEAR(Mathf::deltaAngle(0.0f, wheel.transform().localEulerAngles().z), -37.5f, 0.1f);
  EXPECT_LT(Quaternion::angle(ufo.transform().rotation(), Quaternion::identity()), 0.01f);
}

TEST(QuickTranslate, TheLabelReadsSpanishWhileTheSettingSaysSoAndItsOwnTextAfter) {
  Engine engine;
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  engine.step();
  GameObject& canvas = createCanvas(engine).gameObject();
  Text& label = createElement(canvas, "outfits").gameObject().addComponent<Text>();
  label.text = "OUTFITS";
  label.gameObject().addComponent<quickTranslate>().translatedToESP = "TRAJES";
  // English comes round again at the end, which works only if the component keeps the label's own
  // text before writing the Spanish over it.
  for (const auto& [language, seen] :
       {std::pair{Lang::English, "OUTFITS"}, std::pair{Lang::Espanol, "TRAJES"},
        std::pair{Lang::English, "OUTFITS"}}) {
    gs.settings.language = language;
    engine.step();
    EXPECT_EQ(label.text, seen);
  }
}

TEST(FixMasking, TheImageDrawsWithStencilEqualOnAMaterialOfItsOwn) {
  Engine engine;
  GameObject& canvas = createCanvas(engine).gameObject();
  MaterialPtr shared = Material::create("plate", "UI");
  Image& a = createElement(canvas, "a").gameObject().addComponent<Image>();
  Image& b = createElement(canvas, "b").gameObject().addComponent<Image>();
  // Both images point at one material, so a change made in place for the first would also reach
  // the second.
  a.material = shared;
  b.material = shared;
  a.gameObject().addComponent<fixMasking>();
  // An image with no material assigned must still end up with one that carries the stencil
  // setting.
  Image& bare = createElement(canvas, "bare").gameObject().addComponent<Image>();
  bare.gameObject().addComponent<fixMasking>();
  engine.step();
  ASSERT_NE(a.material, nullptr);
  EXPECT_EQ(a.material->getInt("_StencilComp", -1), 3);
  // -1 is the fallback for a property the material does not have, so getting it back shows that
  // nothing was written to the shared one.
  EXPECT_EQ(shared->getInt("_StencilComp", -1), -1) << "the shared material is left alone";
  ASSERT_NE(bare.material, nullptr);
  EXPECT_EQ(bare.material->getInt("_StencilComp", -1), 3);
}

}  // namespace
}  // namespace drovan
