#include "content/TutorialOverlay.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "frontend/standaloneTuts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

struct Page {
  const char* header;
  const char* body;
};

const std::vector<Page>& overworldPages() {
  static const std::vector<Page> pages = {
      {"WELCOME TO THE FRONTIER",
       "Ride with the D-pad, or the arrow keys on a keyboard.\nThe speed button switches between "
       "a trot and a gallop."},
      {"TOWNSFOLK",
       "Tap a townsperson to rob or bribe them.\nEvery crime adds a star of notoriety."},
      {"THE LAW",
       "Lawmen ride after wanted men. If one catches you, the chase is on.\nHide in barns and tear "
       "down wanted posters to cool off."},
      {"YOUR FIRST LABOR",
       "Hunt near the five sheriff towns to weaken them.\nBury your loot in the banks, where the "
       "law can't take it."},
  };
  return pages;
}

const std::vector<Page>& stealthPages(bool spanish) {
  static const std::vector<Page> english = {
      {"ON FOOT",
       "Move with the D-pad, or the arrow keys on a keyboard.\nCROUCH (C) to creep low, RUN "
       "(SHIFT) when no one is looking."},
      {"STAY OUT OF SIGHT",
       "Lawmen see in a wide cone in front of them, but not through walls.\nCrouch behind a "
       "counter, a crate or a fence and they look right past you."},
      {"PEEK AND STRIKE",
       "At a corner's ring, PEEK (E) to look round it.\nSlip up behind a lawman and TAKE DOWN "
       "(F) to knock him out."},
      {"THE WAY OUT",
       "Reach the door out past the sheriff. Be quick: every fifty seconds costs "
       "a star."},
  };
  static const std::vector<Page> espanol = {
      {"A PIE",
       "Muévete con la cruceta, o con las flechas del teclado.\nAGÁCHATE (C) para avanzar "
       "sigiloso, CORRE (SHIFT) cuando nadie mire."},
      {"QUE NO TE VEAN",
       "Los agentes ven en un cono amplio frente a ellos, pero no a través de las paredes.\n"
       "Agáchate tras un mostrador, una caja o una cerca y no te verán."},
      {"ASOMA Y GOLPEA",
       "En el anillo de una esquina, ASÓMATE (E) para mirar.\nAcércate por detrás de un agente "
       "y DERRÍBALO (F)."},
      {"LA SALIDA",
       "Llega a la puerta pasando al sheriff. Date prisa: cada cincuenta segundos "
       "cuestan una estrella."},
  };
  return spanish ? espanol : english;
}

// One state: each page has an equal share of the state; it fades in over the first 40 % of its
// share, the animation stops on it at 45 %, and it fades out over the rest once "next" is tapped.
std::shared_ptr<const AnimatorController> pagesController(const std::string& name, size_t pages) {
  AnimatorControllerBuilder b(name);
  const float n = static_cast<float>(pages);
  b.state("pages").length(kTutorialPageSeconds * 2.0f * n);
  for (size_t i = 0; i < pages; ++i) {
    const float from = static_cast<float>(i) / n;
    const float share = 1.0f / n;
    const std::string path = "overlay/page" + std::to_string(i + 1);
    b.canvasAlpha(path, {{0.0f, 0.0f},
                         {from, 0.0f},
                         {from + share * 0.4f, 1.0f},
                         {from + share * 0.5f, 1.0f},
                         {from + share * 0.95f, 0.0f}});
    b.localScale(path, {{from, {0.9f, 0.9f, 1}}, {from + share * 0.4f, {1, 1, 1}}});
    b.event(from + share * 0.45f, "tutSTOP");
  }
  b.event(0.999f, "ByeBye");
  return b.build();
}

GameObject& buildOverlay(Engine& engine, const std::string& name, int tutID,
                         const std::vector<Page>& pages) {
  Canvas& canvas = createCanvas(engine, name, 50);
  GameObject& root = canvas.gameObject();
  RectTransform& overlay = makeFullScreen(root, "overlay");
  overlay.gameObject().addComponent<Image>().color = palette::night.withAlpha(0.55f);

  for (size_t i = 0; i < pages.size(); ++i) {
    RectTransform& page =
        makeElement(overlay.gameObject(), "page" + std::to_string(i + 1), {{0, 30}, {820, 400}});
    page.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
    makePanel(page.gameObject(), "paper", {{0, 0}, {820, 400}}, palette::paper);
    makePanel(page.gameObject(), "band", {{0, 160}, {820, 80}}, palette::rust);
    Text& header = makeLabel(page.gameObject(), "header", pages[i].header, 40, {0, 160}, {780, 70},
                             palette::dust);
    header.outline = true;
    makeLabel(page.gameObject(), "body", pages[i].body, 28, {0, -10}, {760, 220}, palette::night);
    makeLabel(page.gameObject(), "pageNumber",
              std::to_string(i + 1) + " / " + std::to_string(pages.size()), 22, {330, -170},
              {120, 40}, palette::leather);
  }
  RectTransform& next = makeButton(overlay.gameObject(), "next", "next", {{0, -250}, {260, 70}});

  // The root carries the page-turn sound's source, the animation and its driver.
  AudioSource& sound = root.addComponent<AudioSource>();
  sound.playOnAwake = false;
  Animator& anim = root.addComponent<Animator>(pagesController(name, pages.size()));
  anim.updateMode = AnimatorUpdateMode::UnscaledTime;
  standaloneTuts& tuts = root.addComponent<standaloneTuts>();
  tuts.tutID = tutID;
  tuts.tutMaster = root;
  tuts.nextSnd = soundClip(engine, "whoosh", 0.5f);
  tuts.nextBtn = next;
  tuts.anim = anim;
  overlay.gameObject().setActive(false);
  return root;
}

}  // namespace

void registerTutorialTemplates(Engine& engine) {
  engine.addTemplate(std::string(kOverworldTutorial), [](Engine& e) -> GameObject& {
    return buildOverlay(e, std::string(kOverworldTutorial), 0, overworldPages());
  });
  engine.addTemplate(std::string(kStealthTutorial), [](Engine& e) -> GameObject& {
    const GlobalSave* gs = GlobalSave::GSinstance(e);
    const bool spanish = gs && gs->settings.language == Lang::Espanol;
    return buildOverlay(e, std::string(kStealthTutorial), 1, stealthPages(spanish));
  });
}

}  // namespace drovan
