// The chase's interface: score and loot plates, the pause and action buttons, the banner with
// its prompt buttons, the notification and wipeout pop-ups, the markers' overlay, the boss bar,
// the fade, and the results panel (a wanted poster stamped "ESCAPED").

#include "chase/GameControlAction.h"
#include "chase/chaseMinimap.h"
#include "chase/controlCenter.h"
#include "chase/levelResults.h"
#include "chase/passAnimationEvent.h"
#include "content/ChaseContent.h"
#include "content/KeldOutfits.h"
#include "content/SceneKit.h"
#include "frontend/buttonAnim.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"
#include "state/LocalText.h"

namespace drovan {

namespace {

// Sets the outline on a label and hands the same label back, so it can wrap `makeLabel` in one
// expression whose result goes straight into a field of `cc`.
Text& outlined(Text& t) {
  t.outline = true;
  t.outlineColor = palette::night.withAlpha(0.8f);
  t.outlineDistance = {2, -2};
  return t;
}

// A wooden plate in a corner of the screen.
RectTransform& plate(GameObject& parent, const std::string& name, const CanvasBox& box,
                     Vector2 anchor) {
  Image& img = makePanel(parent, name, box, palette::darkWood.withAlpha(0.85f));
  RectTransform& rt = *img.getComponent<RectTransform>();
  // Pinning both anchors to one corner makes the box an offset from it: {140, -50} with a width of
  // 240 on {0, 1} leaves 20 between the plate and the left side of the screen.
  rt.anchorMin = rt.anchorMax = anchor;
  // Presses pass through the plate and its edge to whatever lies beneath.
  img.raycastTarget = false;
  // Placed at -height/2 + 3 with a height of 6, the strip lies flush with the bottom of the plate:
  // at 70 tall it spans -35 to -29.
  makePanel(img.gameObject(), "edge", {{0, -box.size.y * 0.5f + 3}, {box.size.x, 6}},
            palette::leather.withAlpha(0.9f))
      .raycastTarget = false;
  return rt;
}

// The language of the settings.
Lang languageOf(Engine& engine) {
  const GlobalSave* gs = GlobalSave::GSinstance(engine);
  return gs ? gs->settings.language : Lang::English;
}

// Used for animations that must go on while game time is slowed or stopped: the banner, the
// notification, the fade and the results.
Animator& unscaled(Animator& a) {
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  return a;
}

}  // namespace

levelResults& buildResultsPanel(Engine& engine, const ResultsWording& words) {
  Canvas& canvas = createCanvas(engine, "ResultsCanvas", 50);
  RectTransform& panel = makePanelGroup(canvas.gameObject(), "Results");
  GameObject& root = panel.gameObject();
  makeFullScreen(root, "dim").gameObject().addComponent<Image>().color =
      palette::night.withAlpha(0.55f);
  RectTransform& poster = makeElement(root, "Poster", {{0, 0}, {560, 640}});
  GameObject& p = poster.gameObject();
  p.addComponent<Image>().color = palette::paper;
  makePanel(p, "border", {{0, 0}, {520, 600}}, palette::paperDark.withAlpha(0.5f));
  makePanel(p, "inner", {{0, 0}, {504, 584}}, palette::paper);
  const Lang lang = languageOf(engine);
  outlined(makeLabel(p, "wanted", LocalText{"WANTED", "SE BUSCA"}.in(lang), 78, {0, 240}, {500, 90},
                     palette::leather));
  makeLabel(p, "subtitle", words.subtitle, 30, {0, 180}, {500, 40}, palette::rust);
  makePanel(p, "rule", {{0, 152}, {440, 4}}, palette::leather);
  makeLabel(p, "bonusLabel", words.bonusLabel, 28, {0, 115}, {400, 36}, palette::leather);
  Text& bonus = makeLabel(p, "timeBonus", "0", 56, {0, 62}, {400, 64}, palette::darkWood);
  outlined(bonus);
  levelResults& lr = root.addComponent<levelResults>();
  lr.timeBonus = bonus;
  for (int i = 0; i < 3; ++i) {
    // A dark slot each star lights up in.
    Image& slot = makePanel(p, "slot" + std::to_string(i), {{-110.0f + 110.0f * i, -30}, {78, 78}},
                            palette::leather);
    slot.getComponent<RectTransform>()->setLocalRotationZ(45.0f);
    Image& star = makePanel(p, "star" + std::to_string(i), {{-110.0f + 110.0f * i, -30}, {62, 62}},
                            palette::darkWood);
    star.getComponent<RectTransform>()->setLocalRotationZ(45.0f);
    lr.stars.emplace_back(star);
  }
  makeLabel(p, "rankLabel", LocalText{"RANK", "RANGO"}.in(lang), 26, {0, -100}, {300, 32},
            palette::leather);
  Text& rank = makeLabel(p, "rankLetter", "", 110, {0, -175}, {300, 120}, palette::rust);
  outlined(rank);
  lr.rankLetter = rank;
  makeLabel(p, "hint", words.hint, 22, {0, -272}, {400, 30}, palette::leather);
  Animator& a = unscaled(root.addComponent<Animator>(chaseAnim::results()));
  lr.anim = a;
  AudioSource& src = root.addComponent<AudioSource>();
  src.playOnAwake = false;
  lr.aSource = src;
  lr.aClips = {soundClip(engine, "chime"), soundClip(engine, "coin")};
  AudioSource& count = p.addComponent<AudioSource>();
  count.playOnAwake = false;
  count.loop = true;
  count.clip = soundClip(engine, "click");
  lr.countSource = count;
  root.setActive(false);
  return lr;
}

ResultsWording chaseResultsWording(Lang language) {
  if (language == Lang::Espanol)
    return {"ESCAPÓ DE LA LEY", "PREMIO POR TIEMPO", "pulsa para seguir"};
  return {};
}

void buildChaseHud(Engine& engine, controlCenter& cc) {
  const Lang lang = languageOf(engine);
  auto say = [lang](const char* english, const char* spanish) {
    return LocalText{english, spanish}.in(lang);
  };
  Canvas& canvas = createCanvas(engine, "ChaseCanvas", 10);
  RectTransform& all = makePanelGroup(canvas.gameObject(), "allUI");
  cc.UIE.allUI = all.gameObject().getComponent<CanvasGroup>();
  GameObject& ui = all.gameObject();

  // The markers' overlay sits under the HUD.
  RectTransform& aim = makeFullScreen(ui, "aimOverlay");
  cc.aimMode = aim.gameObject().addComponent<Animator>(chaseAnim::aimOverlay());

  RectTransform& hud = makePanelGroup(ui, "HUD");
  cc.UIE.HUD = hud.gameObject().getComponent<CanvasGroup>();
  GameObject& h = hud.gameObject();

  RectTransform& score = plate(h, "scorePlate", {{140, -50}, {240, 70}}, {0, 1});
  makeLabel(score.gameObject(), "scoreLabel", say("SCORE", "PUNTOS"), 18, {-62, 12}, {100, 24},
            palette::paperDark);
  cc.UIE.txt_score = outlined(makeLabel(score.gameObject(), "score", "0", 34, {4, -6}, {200, 44},
                                        palette::sand, TextAnchor::MiddleRight));
  RectTransform& loot = plate(h, "lootPlate", {{140, -128}, {240, 64}}, {0, 1});
  cc.UIE.txt_loot = outlined(makeLabel(loot.gameObject(), "loot", "$0", 34, {0, 0}, {220, 44},
                                       Color{0.95f, 0.80f, 0.30f, 1}));
  // The outfit Keld wears, when it does something in a chase, and what it does.
  if (const KeldOutfit& worn = wornOutfit(engine); worn.bonusId != 0) {
    RectTransform& fit = plate(h, "outfitPlate", {{220, -190}, {400, 48}}, {0, 1});
    outlined(makeLabel(fit.gameObject(), "outfitBonus",
                       worn.name.in(lang) + ": " + worn.bonus.in(lang), 19, {0, 0}, {390, 40},
                       palette::sand));
  }
  // The lives left: a hat and its count, beside the pause button.
  RectTransform& lives = plate(h, "lifePlate", {{-200, -50}, {130, 60}}, {1, 1});
  Image& hat = makePanel(lives.gameObject(), "hat", {{-34, 2}, {44, 44}}, palette::sand);
  hat.sprite = "icon:western-hat";
  hat.raycastTarget = false;
  cc.UIE.lifeCounter = outlined(makeLabel(lives.gameObject(), "lives", "", 30, {22, 0}, {70, 44},
                                          palette::dust, TextAnchor::MiddleLeft));

  // The map, under the lives: the country round Keld from high above, his arrow in the middle
  // and the lawmen near him as red marks on it. A wooden edge round the camera's view (drawn on
  // its four sides, so as not to cover the view).
  RectTransform& map = makeElement(h, "minimap", {{-140, -215}, {250, 250}});
  map.anchorMin = map.anchorMax = {1, 1};
  for (const CanvasBox& edge : {CanvasBox{{0, 121}, {250, 8}}, CanvasBox{{0, -121}, {250, 8}},
                                CanvasBox{{-121, 0}, {8, 250}}, CanvasBox{{121, 0}, {8, 250}}})
    makePanel(map.gameObject(), "edge", edge, palette::darkWood).raycastTarget = false;
  RectTransform& mapView = makeElement(map.gameObject(), "mapView", {{0, 0}, {234, 234}});
  // Keld's marker turns by the map's heading less his.
  RectTransform& blit = makeElement(mapView.gameObject(), "keldOnMap", {{0, 0}, {26, 26}});
  Image& arrow = makePanel(blit.gameObject(), "arrow", {{0, 0}, {26, 26}}, palette::rust);
  arrow.sprite = "icon:plain-arrow";
  arrow.raycastTarget = false;
  // The icon points down: turned, it points up the map when he rides the map's way.
  arrow.getComponent<RectTransform>()->setLocalRotationZ(180.0f);
  cc.UIE.minimap = map.gameObject();
  cc.UIE.playerBlit = blit;
  GameObject& mapCamObj = engine.createObject("minimapCam");
  Camera& mapCam = mapCamObj.addComponent<Camera>();
  mapCam.clearFlags = CameraClearFlags::SolidColor;
  mapCam.backgroundColor = palette::paperDark;
  mapCam.depth = 5.0f;
  chaseMinimap& follow = mapCamObj.addComponent<chaseMinimap>();
  follow.cam = mapCam;
  follow.view = mapView;
  if (cc.drovanRider) follow.target = cc.drovanRider->gameObject();
  cc.UIE.minimapCam = mapCam;

  RectTransform& pause = makeButton(h, "pause", "II", {{-70, -50}, {80, 70}}, palette::rust, 34);
  pause.anchorMin = pause.anchorMax = {1, 1};
  pause.gameObject().addComponent<buttonAnim>();
  cc.UIE.btn_PAUSE = pause;

  // The action buttons (the D-pad screens press them; the mouse jumps and throws on its own),
  // in a corner group the rider lays out: the jump button alone, or beside the card button that
  // plays the top card of the hand.
  RectTransform& corner = makeElement(h, "actionButtons", {{-150, 150}, {10, 10}});
  corner.anchorMin = corner.anchorMax = {1, 0};
  RectTransform& card = makeButton(corner.gameObject(), "cardBtn", say("CARD", "CARTA"),
                                   {{40, 90}, {140, 84}}, palette::rust, 28);
  card.gameObject().addComponent<buttonAnim>();
  RectTransform& jump = makeButton(corner.gameObject(), "jumpBtn", "", {{-117, -49}, {150, 110}},
                                   palette::leather, 30);
  jump.gameObject().addComponent<buttonAnim>();
  // Its two faces: the jump, and the shot while Keld aims.
  auto face = [&](const char* name, const char* sprite, const std::string& caption) -> Image& {
    RectTransform& rt = createElement(jump.gameObject(), name);
    rt.anchoredPosition = {0, 14};
    rt.sizeDelta = {56, 56};
    Image& img = rt.gameObject().addComponent<Image>();
    img.sprite = sprite;
    img.color = palette::sand;
    img.raycastTarget = false;
    outlined(
        makeLabel(rt.gameObject(), "caption", caption, 26, {0, -44}, {150, 30}, palette::sand));
    return img;
  };
  Image& jumpFace = face("jumpFace", "icon:horseshoe", say("JUMP", "SALTAR"));
  Image& shootFace = face("shootFace", "icon:crosshair", say("SHOOT", "DISPARAR"));
  shootFace.gameObject().setActive(false);
  if (cc.drovanRider) {
    cc.drovanRider->jumpBtn = jump;
    cc.drovanRider->cardBtn = card;
    cc.drovanRider->btnIMG0 = jumpFace;
    cc.drovanRider->btnIMG1 = shootFace;
  }
  buildCardHand(engine, cc, h);

  // The D-pad, on phones: the D-pad control styles steer with it (the screen-based one puts it
  // away by itself). It places itself from the lower-left corner and hides off its left edge.
  if (engine.input().isMobile()) {
    DpadControl& pad = makeDpad(h);
    pad.OnlyXAxis = true;
    if (cc.drovanRider) cc.drovanRider->dpad = pad;
  }

  // The notification and the wipeout pop-up.
  RectTransform& notif = makeElement(h, "notif", {{0, 200}, {900, 60}});
  notif.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  cc.UIE.notifText =
      outlined(makeLabel(notif.gameObject(), "text", "", 40, {0, 0}, {900, 60}, palette::sand));
  unscaled(notif.gameObject().addComponent<Animator>(chaseAnim::notify()));
  cc.UIE.notif = notif.gameObject();
  // The first chase's captions, low in the middle: the line Keld speaks and, under it, how.
  RectTransform& captions = makeElement(h, "captions", {{0, 215}, {900, 100}});
  captions.anchorMin = captions.anchorMax = {0.5f, 0};
  cc.UIE.caption = outlined(
      makeLabel(captions.gameObject(), "caption", "", 30, {0, 40}, {900, 44}, palette::dust));
  cc.UIE.captionHint = outlined(makeLabel(captions.gameObject(), "hint", "", 24, {0, 2}, {900, 36},
                                          Color{0.95f, 0.80f, 0.30f, 1}));
  RectTransform& wipe = makeElement(h, "wipeout", {{0, 90}, {700, 160}});
  wipe.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  outlined(makeLabel(wipe.gameObject(), "title", say("WIPEOUT!", "¡DERRIBADO!"), 72, {0, 30},
                     {700, 90}, Color{0.95f, 0.55f, 0.15f, 1}));
  cc.wipeout.addScore = outlined(
      makeLabel(wipe.gameObject(), "addScore", "", 34, {-90, -42}, {200, 44}, palette::dust));
  cc.wipeout.addLoot = outlined(makeLabel(wipe.gameObject(), "addLoot", "", 34, {90, -42},
                                          {200, 44}, Color{0.95f, 0.80f, 0.30f, 1}));
  cc.wipeout.wipeAnim = wipe.gameObject().addComponent<Animator>(chaseAnim::wipeout());

  // The boss bar, shown only in the boss chase.
  RectTransform& boss = makeElement(h, "bossBar", {{0, -60}, {520, 44}});
  boss.anchorMin = boss.anchorMax = {0.5f, 1};
  boss.gameObject().addComponent<CanvasGroup>();
  Image& back =
      makePanel(boss.gameObject(), "back", {{0, 0}, {520, 44}}, palette::night.withAlpha(0.8f));
  back.gameObject().addComponent<Animator>(chaseAnim::hurt());
  Image& fill =
      makePanel(boss.gameObject(), "fill", {{0, 0}, {508, 32}}, Color{0.75f, 0.1f, 0.08f, 1});
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  outlined(makeLabel(boss.gameObject(), "name", "VALENTINO", 22, {0, 0}, {500, 30}, palette::dust));
  cc.bossBar = boss.gameObject();
  cc.bossFillBar = fill;

  // The banner: a plank with the title, and the prompt's two buttons under it.
  RectTransform& banner = makePanelGroup(ui, "Banner");
  banner.gameObject().getComponent<CanvasGroup>()->alpha = 0.0f;
  RectTransform& plank = makeElement(banner.gameObject(), "Plank", {{0, 120}, {760, 130}});
  plank.gameObject().addComponent<Image>().color = palette::darkWood;
  makePanel(plank.gameObject(), "grain", {{0, 0}, {740, 110}}, palette::leather);
  cc.UIE.transitionTitle =
      outlined(makeLabel(plank.gameObject(), "title", "", 70, {0, 0}, {740, 110}, palette::sand));
  RectTransform& prompt = makeElement(banner.gameObject(), "Prompt", {{0, -40}, {600, 120}});
  prompt.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  cc.UIE.promptButtons = prompt.gameObject().getComponent<CanvasGroup>();
  RectTransform& yes = makeButton(prompt.gameObject(), "btn_YES", say("YES", "SÍ"),
                                  {{-130, 0}, {220, 90}}, palette::sage, 40);
  RectTransform& no =
      makeButton(prompt.gameObject(), "btn_NO", "NO", {{130, 0}, {220, 90}}, palette::rust, 40);
  yes.gameObject().addComponent<buttonAnim>();
  no.gameObject().addComponent<buttonAnim>();
  cc.UIE.btn_YES = yes;
  cc.UIE.btn_NO = no;
  GameObject& relayHolder = banner.gameObject();
  cc.titleAnim = unscaled(relayHolder.addComponent<Animator>(chaseAnim::banner()));
  relayHolder.addComponent<passAnimationEvent>().cc = cc;

  levelResults& results = buildResultsPanel(engine, chaseResultsWording(lang));
  results.cc = cc;
  cc.victoryAnim = results.gameObject();

  // The fade covers everything, results included.
  Canvas& fadeCanvas = createCanvas(engine, "ChaseFadeCanvas", 100);
  RectTransform& screen = makeFullScreen(fadeCanvas.gameObject(), "fader");
  Image& img = screen.gameObject().addComponent<Image>();
  img.color = Color::white();
  img.raycastTarget = false;
  screen.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  cc.fadeAnim = unscaled(screen.gameObject().addComponent<Animator>(chaseAnim::fader()));
}

}  // namespace drovan
