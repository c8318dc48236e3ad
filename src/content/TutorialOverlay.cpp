/*
 * Builds the paged tutorial overlays for the overworld and for stealth. The page functions choose
 * the texts by language and controls, buildOverlay stacks the pages in one place on a canvas, and
 * pagesController makes a single animation that brings them up in turn. The animation and
 * standaloneTuts share the root object and work together through named events: one stops on each
 * page, the other marks the end. registerTutorialTemplates only registers the two builders, which
 * read the language and controls when they run. Object names and animation paths must match, as
 * the animation finds the pages by name.
 */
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

// The header goes on the coloured band and the body on the paper below it; line breaks in the body
// are written into the text.
struct Page {
  std::string header;
  std::string body;
};

// The riding page names the controls of the player's platform and control style.
Page ridingPage(TutorialControls controls, bool es) {
  switch (controls) {
    case TutorialControls::Desktop:
      return es ? Page{"BIENVENIDO A LA FRONTERA",
                       "Cabalga con las flechas o WASD; mantén SHIFT para galopar.\nO mantén "
                       "el botón izquierdo del ratón sobre el suelo para ir allí; el derecho "
                       "cambia entre trote y galope."}
                : Page{"WELCOME TO THE FRONTIER",
                       "Ride with the arrow keys or WASD; hold SHIFT to gallop.\nOr hold the left "
                       "mouse button on the ground to ride there; the right button switches "
                       "between a trot and a gallop."};
    case TutorialControls::Touch:
      return es ? Page{"BIENVENIDO A LA FRONTERA",
                       "Toca y mantén el dedo sobre el suelo para cabalgar hasta allí.\nEl botón "
                       "de la cabeza de caballo, abajo a la derecha, cambia entre trote y galope."}
                : Page{"WELCOME TO THE FRONTIER",
                       "Touch and hold the ground to ride there.\nThe horse-head button at the "
                       "bottom right switches between a trot and a gallop."};
    case TutorialControls::DpadSmall:
    case TutorialControls::DpadLarge: {
      // The two D-pad sizes share one text and differ in a single adjective. The first piece is a
      // std::string because plain char pointers cannot be joined with +.
      const bool small = controls == TutorialControls::DpadSmall;
      if (es)
        return {"BIENVENIDO A LA FRONTERA",
                std::string("Cabalga con la cruceta ") + (small ? "pequeña" : "grande") +
                    " de abajo a la izquierda: arrastra el pulgar hacia donde quieras ir.\nEl "
                    "botón de la cabeza de caballo, abajo a la derecha, cambia entre trote y "
                    "galope."};
      return {"WELCOME TO THE FRONTIER",
              std::string("Ride with the ") + (small ? "small" : "large") +
                  " D-pad at the bottom left: drag your thumb the way you want to go.\nThe "
                  "horse-head button at the bottom right switches between a trot and a gallop."};
    }
  }
  // Reached only if controls holds a value outside the four cases; the page is then blank, where
  // falling off the end of the function would be undefined.
  return {};
}

Page townsfolkPage(TutorialControls controls, bool es) {
  switch (controls) {
    case TutorialControls::Desktop:
      return es ? Page{"LOS VECINOS",
                       "Haz clic en un vecino para robarle o sobornarle, o en un lugar para ver "
                       "su menú.\nCada delito suma una estrella de notoriedad."}
                : Page{"TOWNSFOLK",
                       "Click a townsperson to rob or bribe them, or a place for its menu.\nEvery "
                       "crime adds a star of notoriety."};
    case TutorialControls::Touch:
      return es ? Page{"LOS VECINOS",
                       "Toca a un vecino para robarle o sobornarle, o un lugar para ver su "
                       "menú.\nCada delito suma una estrella de notoriedad."}
                : Page{"TOWNSFOLK",
                       "Tap a townsperson to rob or bribe them, or a place for its menu.\nEvery "
                       "crime adds a star of notoriety."};
    // The pad's size is not mentioned here, so both D-pad styles share a text. Interaction differs
    // from the other styles: the player rides up and presses a button instead of pointing at the
    // target.
    case TutorialControls::DpadSmall:
    case TutorialControls::DpadLarge:
      return es ? Page{"LOS VECINOS",
                       "Acércate a un vecino o a un lugar y pulsa el botón de hablar, a la "
                       "derecha, para robar, sobornar o entrar.\nCada delito suma una estrella "
                       "de notoriedad."}
                : Page{"TOWNSFOLK",
                       "Ride up to a townsperson or a place and press the talk button on the "
                       "right to rob, bribe or go in.\nEvery crime adds a star of notoriety."};
  }
  return {};
}

// Gives four pages in either language; the first two depend on the controls, the last two do not.
// Numbering and animation length come from the size of the list, so a page can be added here
// without touching buildOverlay or pagesController.
std::vector<Page> overworldPages(TutorialControls controls, bool es) {
  std::vector<Page> pages = {ridingPage(controls, es), townsfolkPage(controls, es)};
  if (es) {
    pages.push_back({"LA LEY",
                     "Los agentes persiguen a los buscados. Si uno te alcanza, empieza la "
                     "persecución.\nEscóndete en los graneros y arranca los carteles de se busca "
                     "para calmar las cosas."});
    pages.push_back({"TU PRIMERA TAREA",
                     "Caza cerca de los cinco pueblos con sheriff para debilitarlos.\nEntierra tu "
                     "botín en los bancos, donde la ley no puede quitártelo."});
  } else {
    pages.push_back({"THE LAW",
                     "Lawmen ride after wanted men. If one catches you, the chase is on.\nHide in "
                     "barns and tear down wanted posters to cool off."});
    pages.push_back({"YOUR FIRST LABOR",
                     "Hunt near the five sheriff towns to weaken them.\nBury your loot in the "
                     "banks, where the law can't take it."});
  }
  return pages;
}

// Takes only phone or not, unlike the overworld pages: on a phone the text describes the D-pad
// whatever joystick style is saved. The first and third pages name controls and so have two
// variants per language; the second and fourth are common to both platforms.
std::vector<Page> stealthPages(bool phone, bool es) {
  std::vector<Page> pages;
  if (phone)
    pages.push_back(es ? Page{"A PIE",
                              "Muévete con la cruceta.\nAGÁCHATE para avanzar sigiloso, CORRE "
                              "cuando nadie mire; el deslizador de abajo te gira."}
                       : Page{"ON FOOT",
                              "Move with the D-pad.\nCROUCH to creep low, RUN when no one is "
                              "looking; the slider at the bottom turns you."});
  else
    pages.push_back(es ? Page{"A PIE",
                              "Muévete con las flechas o WASD.\nC te agacha para avanzar "
                              "sigiloso, SHIFT corre cuando nadie mire."}
                       : Page{"ON FOOT",
                              "Move with the arrow keys or WASD.\nC crouches to creep low, SHIFT "
                              "runs when no one is looking."});
  pages.push_back(es ? Page{"QUE NO TE VEAN",
                            "Los agentes ven en un cono amplio frente a ellos, pero no a través "
                            "de las paredes.\nAgáchate tras un mostrador, una caja o una cerca y "
                            "no te verán."}
                     : Page{"STAY OUT OF SIGHT",
                            "Lawmen see in a wide cone in front of them, but not through "
                            "walls.\nCrouch behind a counter, a crate or a fence and they look "
                            "right past you."});
  if (phone)
    pages.push_back(es ? Page{"ASOMA Y GOLPEA",
                              "En el anillo de una esquina, ASÓMATE para mirar.\nAcércate por "
                              "detrás de un agente y DERRÍBALO."}
                       : Page{"PEEK AND STRIKE",
                              "At a corner's ring, PEEK to look round it.\nSlip up behind a "
                              "lawman and TAKE DOWN to knock him out."});
  else
    pages.push_back(es ? Page{"ASOMA Y GOLPEA",
                              "En el anillo de una esquina, E te asoma para mirar.\nAcércate por "
                              "detrás de un agente y derríbalo con F o el botón derecho."}
                       : Page{"PEEK AND STRIKE",
                              "At a corner's ring, E peeks round it.\nSlip up behind a lawman "
                              "and knock him out with F or the right mouse button."});
  // The fifty seconds is written out in both languages, so a change to that rule has to be made in
  // these texts too.
  pages.push_back(es ? Page{"LA SALIDA",
                            "Llega a la puerta pasando al sheriff. Date prisa: cada cincuenta "
                            "segundos cuestan una estrella."}
                     : Page{"THE WAY OUT",
                            "Reach the door out past the sheriff. Be quick: every fifty seconds "
                            "costs a star."});
  return pages;
}

// One state: each page has an equal share of the state; it fades in over the first 40 % of its
// share, the animation stops on it at 45 %, and it fades out over the rest once "next" is tapped.
std::shared_ptr<const AnimatorController> pagesController(const std::string& name, size_t pages) {
  AnimatorControllerBuilder b(name);
  const float n = static_cast<float>(pages);
  // Each page gets a share of two kTutorialPageSeconds, and key and event times below are
  // fractions of the whole length. The page count must be at least one, or the state has no
  // length.
  b.state("pages").length(kTutorialPageSeconds * 2.0f * n);
  for (size_t i = 0; i < pages; ++i) {
    const float from = static_cast<float>(i) / n;
    const float share = 1.0f / n;
    // The path is relative to the root that carries the Animator and has to match the names
    // buildOverlay gives: "overlay", then "page" counted from 1.
    const std::string path = "overlay/page" + std::to_string(i + 1);
    // With four pages, page 2 starts at 0.25, is opaque from 0.35 to 0.375 and is gone by 0.4875,
    // before page 3 starts at 0.5, so two pages never show at once. The stop at 0.3625 falls
    // inside the opaque stretch, which keeps the page fully visible while it waits.
    b.canvasAlpha(path, {{0.0f, 0.0f},
                         {from, 0.0f},
                         {from + share * 0.4f, 1.0f},
                         {from + share * 0.5f, 1.0f},
                         {from + share * 0.95f, 0.0f}});
    b.localScale(path, {{from, {0.9f, 0.9f, 1}}, {from + share * 0.4f, {1, 1, 1}}});
    b.event(from + share * 0.45f, "tutSTOP");
  }
  // Comes after the last page has faded out, which with four pages is at 0.9875.
  b.event(0.999f, "ByeBye");
  return b.build();
}

GameObject& buildOverlay(Engine& engine, const std::string& name, int tutID,
                         const std::vector<Page>& pages, bool es) {
  Canvas& canvas = createCanvas(engine, name, 50);
  GameObject& root = canvas.gameObject();
  RectTransform& overlay = makeFullScreen(root, "overlay");
  overlay.gameObject().addComponent<Image>().color = palette::night.withAlpha(0.55f);

  // The pages lie on top of one another at the same place, told apart by their alpha alone.
  for (size_t i = 0; i < pages.size(); ++i) {
    RectTransform& page =
        makeElement(overlay.gameObject(), "page" + std::to_string(i + 1), {{0, 30}, {820, 400}});
    // Starts transparent so that no page shows before the animation reaches it; the group's alpha
    // fades the paper, band and texts together.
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
  // The button belongs to the overlay and not to a page, so a single one serves all pages and does
  // not fade with them. Its upper edge at y -215 is 45 below the paper's lower edge at -170.
  RectTransform& next =
      makeButton(overlay.gameObject(), "next", es ? "siguiente" : "next", {{0, -250}, {260, 70}});

  // The root carries the page-turn sound's source, the animation and its driver.
  AudioSource& sound = root.addComponent<AudioSource>();
  sound.playOnAwake = false;
  Animator& anim = root.addComponent<Animator>(pagesController(name, pages.size()));
  // Unscaled time keeps the pages moving even when the game's time is slowed or stopped.
  anim.updateMode = AnimatorUpdateMode::UnscaledTime;
  standaloneTuts& tuts = root.addComponent<standaloneTuts>();
  tuts.tutID = tutID;
  tuts.tutMaster = root;
  tuts.nextSnd = soundClip(engine, "whoosh", 0.5f);
  tuts.nextBtn = next;
  tuts.anim = anim;
  // Only the overlay is switched off; the root with its Animator, sound and standaloneTuts stays
  // active. The page animation has no key that turns the overlay on, so that has to be done
  // separately before the pages can be seen.
  overlay.gameObject().setActive(false);
  return root;
}

}  // namespace

// The platform decides first: on a desktop the saved joystick style is ignored. On a phone the
// style picks the text, and without a GlobalSave the large D-pad is assumed.
TutorialControls tutorialControlsOf(Engine& engine) {
  if (!engine.input().isMobile()) return TutorialControls::Desktop;
  const GlobalSave* gs = GlobalSave::GSinstance(engine);
  switch (gs ? gs->settings.joystickMode : joystickStyle::DpadLarge) {
    case joystickStyle::ScreenBased:
      return TutorialControls::Touch;
    case joystickStyle::DpadSmall:
      return TutorialControls::DpadSmall;
    case joystickStyle::DpadLarge:
      break;
  }
  // Reached for the large D-pad, for a missing save and for a style that none of the cases covers.
  return TutorialControls::DpadLarge;
}

void registerTutorialTemplates(Engine& engine) {
  // Without a GlobalSave the answer is false, so the texts fall back to English.
  auto spanish = [](Engine& e) {
    const GlobalSave* gs = GlobalSave::GSinstance(e);
    return gs && gs->settings.language == Lang::Espanol;
  };
  // The builder captures spanish by value, because it outlives this function's locals. Controls
  // and language are read inside it, so an overlay built after a settings change has the new
  // texts.
  engine.addTemplate(std::string(kOverworldTutorial), [spanish](Engine& e) -> GameObject& {
    return buildOverlay(e, std::string(kOverworldTutorial), 0,
                        overworldPages(tutorialControlsOf(e), spanish(e)), spanish(e));
  });
  // The same builder with tutID 1 instead of 0; only the phone check matters for the controls
  // here.
  engine.addTemplate(std::string(kStealthTutorial), [spanish](Engine& e) -> GameObject& {
    return buildOverlay(e, std::string(kStealthTutorial), 1,
                        stealthPages(e.input().isMobile(), spanish(e)), spanish(e));
  });
}

}  // namespace drovan
