// The stealth mission's interface: the pause button, the crouch, run, peek and takedown buttons
// (large in a thumb's reach on phones, smaller with their keys written on them on desktops), the
// turn slider, the D-pad on phones, the banner with the "GIVE UP" prompt, the results poster and
// the fade.

#include "chase/levelResults.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "content/StealthContent.h"
#include "frontend/buttonAnim.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthLAF.h"
#include "stealth/stealthMovement.h"

namespace drovan {

namespace {

// Returns the label it was given, so a call can wrap makeLabel and still pass the result on, as
// the banner's title does.
Text& outlined(Text& t) {
  t.outline = true;
  t.outlineColor = palette::night.withAlpha(0.8f);
  t.outlineDistance = {2, -2};
  return t;
}

// A toggle or action button with its "on" strip (the child "outline") and, on desktops, its key.
RectTransform& actionButton(GameObject& parent, const std::string& name, const std::string& label,
                            const std::string& key, const CanvasBox& box, Color color, bool phone) {
  RectTransform& b = makeButton(parent, name, label, box, color, phone ? 30.0f : 24.0f);
  b.gameObject().addComponent<buttonAnim>();
  b.gameObject().addComponent<CanvasGroup>();
  // The strip's centre lies 5 above the button's top edge: on a 96-high button that is y 53, so
  // its 8 units run from 49 to 57, clear of the edge at 48. It starts inactive, so a fresh button
  // reads as off.
  Image& on = makePanel(b.gameObject(), "outline", {{0, box.size.y * 0.5f + 5}, {box.size.x, 8}},
                        Color{0.98f, 0.82f, 0.3f, 1});
  on.raycastTarget = false;
  on.gameObject().setActive(false);
  if (!phone && !key.empty()) {
    // The key sits by the top right corner, at (38, 18) on a 120 by 64 button. Raycasts pass
    // through it, so a click on the letter still reaches the button.
    Text& k = makeLabel(b.gameObject(), "key", key, 18,
                        {box.size.x * 0.5f - 22, box.size.y * 0.5f - 14}, {60, 22}, palette::sand);
    k.raycastTarget = false;
  }
  return b;
}

// Hands its parts to the controller through cc: the title, both answer buttons and the animator.
// The banner starts at alpha 0, so it exists from the start but stays unseen until that alpha is
// raised.
void buildBanner(GameObject& ui, stealthCC& cc) {
  RectTransform& banner = makePanelGroup(ui, "Banner");
  banner.gameObject().getComponent<CanvasGroup>()->alpha = 0.0f;
  RectTransform& plank = makeElement(banner.gameObject(), "Plank", {{0, 120}, {760, 130}});
  plank.gameObject().addComponent<Image>().color = palette::darkWood;
  makePanel(plank.gameObject(), "grain", {{0, 0}, {740, 110}}, palette::leather);
  cc.prompt =
      outlined(makeLabel(plank.gameObject(), "title", "", 70, {0, 0}, {740, 110}, palette::sand));
  RectTransform& prompt = makeElement(banner.gameObject(), "Prompt", {{0, -40}, {600, 120}});
  // A group of its own inside the banner's, so the title can show while YES and NO stay hidden.
  prompt.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  RectTransform& yes =
      makeButton(prompt.gameObject(), "btn_YES", "YES", {{-130, 0}, {220, 90}}, palette::sage, 40);
  RectTransform& no =
      makeButton(prompt.gameObject(), "btn_NO", "NO", {{130, 0}, {220, 90}}, palette::rust, 40);
  yes.gameObject().addComponent<buttonAnim>();
  no.gameObject().addComponent<buttonAnim>();
  makeLabel(prompt.gameObject(), "keys", "Y / N", 20, {0, -62}, {200, 26}, palette::sand);
  cc.confirmBtn = yes;
  cc.cancelBtn = no;
  Animator& a = banner.gameObject().addComponent<Animator>(chaseAnim::banner());
  // Runs on real time, so the banner still moves when the game's time is slowed or stopped.
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  cc.titleAnim = a;
}

// keld may be null: the slider is then built as usual, but no movement script is told of it.
void buildSlider(GameObject& hud, stealthMovement* keld, bool phone) {
  RectTransform& holder = makeElement(hud, "lookSlider", {{0, 0}, {10, 10}});
  // Pinned to the bottom centre of the screen, so the y of 99 shared by track, arrows and knob is
  // a height above the bottom edge. Change it in one and the others must follow.
  holder.anchorMin = holder.anchorMax = {0.5f, 0};
  Image& track = makePanel(holder.gameObject(), "track", {{0, 99}, {500, 16}},
                           palette::night.withAlpha(0.45f));
  track.raycastTarget = false;
  // The arrows stand at x -275 and 275, 25 beyond the ends of the 500-wide track.
  for (float s : {-1.0f, 1.0f})
    outlined(makeLabel(holder.gameObject(), s < 0 ? "left" : "right", s < 0 ? "<" : ">", 34,
                       {s * 275, 99}, {40, 40}, palette::sand));
  makeLabel(holder.gameObject(), "hint",
            phone ? "hold, then drag to turn" : "hold and drag to turn", 18, {0, 148}, {400, 24},
            palette::sand)
      .raycastTarget = false;
  RectTransform& knob = makeElement(holder.gameObject(), "knob", {{0, 99}, {74, 74}});
  Image& face = knob.gameObject().addComponent<Image>();
  face.color = palette::leather;
  // Ring and eye are drawn over the knob's face and let touches through, so a drag begun on either
  // lands on the face. At 92 against the knob's 74 the ring shows 9 all round.
  Image& ring =
      makePanel(knob.gameObject(), "ring", {{0, 0}, {92, 92}}, Color{0.98f, 0.82f, 0.3f, 0.5f});
  ring.raycastTarget = false;
  ring.sprite = "ring";
  Image& eye = makePanel(knob.gameObject(), "eye", {{0, 0}, {40, 40}}, palette::sand);
  eye.sprite = "icon:eye-target";
  eye.raycastTarget = false;
  stealthLAF& laf = holder.gameObject().addComponent<stealthLAF>();
  laf.lookAroundDwagger = knob;
  laf.eyeAnim = knob.gameObject().addComponent<Animator>(stealthAnim::lookSlider());
  laf.eyeAnim->updateMode = AnimatorUpdateMode::UnscaledTime;
  if (keld) keld->SLAF = laf;
}

}  // namespace

// Needs cc.keld set beforehand, since the turn slider is tied to his movement script here. Whether
// this is a phone is asked once, so the layout stays as it was built.
void buildStealthHud(Engine& engine, stealthCC& cc, const StealthPlan& plan) {
  const bool phone = engine.input().isMobile();
  Canvas& canvas = createCanvas(engine, "StealthCanvas", 10);
  RectTransform& all = makePanelGroup(canvas.gameObject(), "allUI");
  GameObject& ui = all.gameObject();
  RectTransform& hud = makePanelGroup(ui, "HUD");
  GameObject& h = hud.gameObject();
  // Covers what hangs under HUD. The banner hangs beside it under allUI, so fading this group
  // leaves the banner as it is.
  cc.hudGroup = *h.getComponent<CanvasGroup>();

  // The place, and on desktops the keys.
  Image& plate =
      makePanel(h, "placePlate", {{230, -44}, {420, 64}}, palette::darkWood.withAlpha(0.85f));
  RectTransform& pr = *plate.getComponent<RectTransform>();
  // Measured from the top left corner: a centre at x 230 and a width of 420 leave 20 to the
  // screen's edge.
  pr.anchorMin = pr.anchorMax = {0, 1};
  plate.raycastTarget = false;
  outlined(makeLabel(plate.gameObject(), "town",
                     plan.town + (plan.yard ? " - SHERIFF'S YARD" : " - SHERIFF'S OFFICE"), 24,
                     {0, 8}, {400, 30}, palette::sand));
  makeLabel(plate.gameObject(), "goal", "slip past his men to the way out", 17, {0, -16}, {400, 22},
            palette::paperDark);
  if (!phone) {
    Text& keys = makeLabel(
        h, "keys", "WASD / arrows move   C crouch   SHIFT run   E peek   F take down   P give up",
        17, {0, 18}, {1000, 24}, palette::sand);
    outlined(keys);
    RectTransform& kr = *keys.getComponent<RectTransform>();
    kr.anchorMin = kr.anchorMax = {0.5f, 0};
  }

  RectTransform& pause = makeButton(h, "pause", "II", {{-70, -50}, {80, 70}}, palette::rust, 34);
  pause.anchorMin = pause.anchorMax = {1, 1};
  pause.gameObject().addComponent<buttonAnim>();
  cc.pauseBtn = pause;

  // The action buttons in the lower right: on phones a thumb's cluster, on desktops a row.
  RectTransform& corner =
      makeElement(h, "actionButtons", {{-190.0f, phone ? 230.0f : 150.0f}, {10, 10}});
  // The buttons' boxes count from this holder, itself counted from the lower right corner. On a
  // phone RUN is centred 190 - 80 = 110 from the right edge, so at 150 wide it ends 35 short of
  // it.
  corner.anchorMin = corner.anchorMax = {1, 0};
  GameObject& k = corner.gameObject();
  const Vector2 size = phone ? Vector2{150, 96} : Vector2{120, 64};
  if (phone) {
    cc.crouchBtn =
        actionButton(k, "crouchBtn", "CROUCH", "C", {{-90, 70}, size}, palette::leather, true);
    cc.speedBtn =
        actionButton(k, "speedBtn", "RUN", "SHIFT", {{80, 70}, size}, palette::leather, true);
    cc.aimBtn = actionButton(k, "aimBtn", "PEEK", "E", {{80, -50}, size}, palette::sage, true);
  } else {
    // Buttons 120 wide and 130 apart leave 10 between neighbours; PEEK sits on the holder itself
    // and the others go left from it.
    cc.crouchBtn =
        actionButton(k, "crouchBtn", "CROUCH", "C", {{-260, 0}, size}, palette::leather, false);
    cc.speedBtn =
        actionButton(k, "speedBtn", "RUN", "SHIFT", {{-130, 0}, size}, palette::leather, false);
    cc.aimBtn = actionButton(k, "aimBtn", "PEEK", "E", {{0, 0}, size}, palette::sage, false);
  }
  // The takedown button sits in its own holder, so the controller can put it off screen.
  RectTransform& tdHolder = makeElement(
      h, "takedownHolder", {{phone ? -280.0f : 170.0f, phone ? 40.0f : 110.0f}, {10, 10}});
  // On phones it goes below the cluster in the lower right, on desktops in the lower left, across
  // the screen from the row.
  tdHolder.anchorMin = tdHolder.anchorMax = phone ? Vector2{1, 0} : Vector2{0, 0};
  RectTransform& td =
      actionButton(tdHolder.gameObject(), "takedownBtn", "TAKE DOWN", "F",
                   {{0, 34}, phone ? Vector2{220, 100} : Vector2{200, 70}}, palette::rust, phone);
  td.pivot = {0.5f, 0.5f};
  cc.takedownBtn = td;

  // Without Keld, or without the script on him, this is null, which buildSlider accepts.
  stealthMovement* keld = cc.keld ? cc.keld->getComponent<stealthMovement>() : nullptr;
  buildSlider(h, keld, phone);

  if (phone) {
    DpadControl& pad = makeDpad(h);
    // Set on phones alone; on desktops cc.dpad keeps whatever it held before.
    cc.dpad = pad;
  }

  buildBanner(ui, cc);

  levelResults& results =
      buildResultsPanel(engine, {"SHERIFF'S MEN OUTFOXED", "TAKEDOWN POINTS", "press to ride on"});
  // Linked both ways: the panel gets the controller here, and the controller gets the panel's
  // object as victoryAnim below.
  results.scc = cc;
  results.stealthVersion = true;
  results.stealthCityID = plan.stealthCityID;
  cc.victoryAnim = results.gameObject();

  cc.fadeAnim = makeFader(engine, 1.0f);
  // Real time again, so a fade can finish while the game's own time stands still.
  cc.fadeAnim->updateMode = AnimatorUpdateMode::UnscaledTime;
}

}  // namespace drovan
