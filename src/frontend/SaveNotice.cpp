#include "frontend/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

using Kind = GlobalSave::StorageTrouble::Kind;

struct Words {
  const char* english;
  const char* spanish;
};

const char* in(Lang language, Words w) {
  return language == Lang::Espanol ? w.spanish : w.english;
}

}  // namespace

std::string SaveNotice::noticeText(GlobalSave::StorageTrouble trouble, Lang language) {
  if (trouble.kind == Kind::none) return {};
  if (trouble.kind == Kind::saveUnreadable) {
    return std::string(in(language, {"Could not read the save: it is left untouched",
                                     "No se pudo leer la partida: queda intacta"})) +
           "\n" +
           in(language,
              {"This session is played without saving", "Esta sesión se juega sin guardar"});
  }
  Words why{"storage error", "error de almacenamiento"};
  if (trouble.cause == IoCause::diskFull) why = {"disk full", "disco lleno"};
  if (trouble.cause == IoCause::noAccess) why = {"no permission", "sin permiso"};
  return std::string(in(language, {"Could not save: ", "No se pudo guardar: "})) +
         in(language, why) + "\n" +
         in(language, {"Your progress is kept and saved at the next chance",
                       "Tu progreso se conserva y se guardará en cuanto se pueda"});
}

void SaveNotice::start() {
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  if (!gs || &gs->gameObject() != &gameObject()) return;  // a duplicate on its way out

  Canvas& canvas = createCanvas(engine(), "SaveNoticeCanvas", kSortOrder);
  engine().dontDestroyOnLoad(canvas.gameObject());
  canvas_.reset(&canvas.gameObject());

  RectTransform& band = createElement(canvas.gameObject(), "notice");
  // Low in the middle, clear of the scenes' corner controls and of the loot and the map above.
  band.anchorMin = {0.5f, 0.0f};
  band.anchorMax = {0.5f, 0.0f};
  band.pivot = {0.5f, 0.0f};
  band.anchoredPosition = {0.0f, 14.0f};
  band.sizeDelta = {720.0f, 70.0f};
  band.gameObject().addComponent<Image>().color = {0.12f, 0.08f, 0.06f, 0.85f};

  RectTransform& line = createElement(band.gameObject(), "text");
  line.anchorMin = {0.0f, 0.0f};
  line.anchorMax = {1.0f, 1.0f};
  line.sizeDelta = {-24.0f, -8.0f};
  Text& text = line.gameObject().addComponent<Text>();
  text.fontSize = 24.0f;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = {0.96f, 0.80f, 0.55f, 1.0f};
  text.outline = true;
  text.raycastTarget = false;
  label_.reset(&text);
  canvas.gameObject().setActive(false);
}

void SaveNotice::update() {
  GameObject* canvas = canvas_.get();
  Text* text = label_.get();
  if (!canvas || !text) return;
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  const std::string notice =
      gs ? noticeText(gs->storageTrouble(), gs->settings.language) : std::string();
  if (notice != text->text) text->text = notice;
  if (canvas->activeSelf() != !notice.empty()) canvas->setActive(!notice.empty());
}

void SaveNotice::onDestroy() {
  if (GameObject* canvas = canvas_.get()) engine().destroy(*canvas);
}

bool SaveNotice::shown() const {
  const GameObject* canvas = canvas_.get();
  return canvas && canvas->activeSelf() && label_ && !label_->text.empty();
}

}  // namespace drovan
