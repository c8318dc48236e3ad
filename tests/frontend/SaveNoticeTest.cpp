// The notice that tells the player saving failed: its words in both languages, and that it is
// on screen exactly while a save is failing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TitleFixture.h"
#include "frontend/SaveNotice.h"
#include "platform/core/Engine.h"
#include "platform/persist/FaultInjectingFileSystem.h"
#include "platform/persist/RealFileSystem.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Trouble = GlobalSave::StorageTrouble;
using Kind = Trouble::Kind;

TEST(SaveNotice, SaysWhatFailedInThePlayersLanguage) {
  // The kind is weighed as well as the cause: noAccess reads as "no permission" for a failed save
  // but as "left untouched" for an unreadable one.
  const struct {
    Trouble trouble;
    Lang language;
    const char* firstLine;
  } cases[] = {
      {{Kind::saveFailed, IoCause::diskFull}, Lang::English, "Could not save: disk full"},
      {{Kind::saveFailed, IoCause::diskFull}, Lang::Espanol, "No se pudo guardar: disco lleno"},
      {{Kind::saveFailed, IoCause::noAccess}, Lang::English, "Could not save: no permission"},
      {{Kind::saveFailed, IoCause::other},
       Lang::Espanol,
       "No se pudo guardar: error de almacenamiento"},
      {{Kind::saveUnreadable, IoCause::noAccess},
       Lang::English,
       "Could not read the save: it is left untouched"},
      {{Kind::saveUnreadable, IoCause::noAccess},
       Lang::Espanol,
       "No se pudo leer la partida: queda intacta"},
  };
  for (const auto& c : cases) {
    const std::string text = SaveNotice::noticeText(c.trouble, c.language);
    // With no line break, find gives npos and substr returns the whole text, so a one-line notice
    // could pass here. The next check rules that out.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    EXPECT_NE(text.find('\n'), std::string::npos) << "a second line says what it means";
  }
  // A default Trouble means nothing is wrong and gives no text.
  EXPECT_EQ(SaveNotice::noticeText({}, Lang::English), "");
}

TEST(SaveNotice, IsOnScreenWhileTheDiskIsFullAndGoesWhenASaveSucceeds) {
  const auto dir = test::freshDataDir("save_notice");
  Engine engine(test::titleConfig(false, dir));
  GameObject& object = engine.createObject("GlobalSave");
  GlobalSave& gs = object.addComponent<GlobalSave>();
  SaveNotice& notice = object.addComponent<SaveNotice>();
  engine.step();
  ASSERT_NE(notice.label(), nullptr);
  EXPECT_FALSE(notice.shown());

  RealFileSystem real;
  auto wrapper =
      std::make_unique<FaultInjectingFileSystem>(real, 1, FaultInjectingFileSystem::Mode::diskFull);
  // Kept before the move hands the wrapper to the engine; it is valid only until the file system
  // is replaced at the end.
  FaultInjectingFileSystem* disk = wrapper.get();
  engine.setFileSystem(std::move(wrapper));
  gs._loot = 40;
  ASSERT_FALSE(gs.saveData());
  // The notice picks up the failed save on the next frame, not during saveData.
  engine.step();
  EXPECT_TRUE(notice.shown());
  EXPECT_EQ(notice.label()->text.rfind("Could not save: disk full", 0), 0u);

  // No new save is tried here: the notice already on screen must change its words when the
  // language does.
  gs.settings.language = Lang::Espanol;
  engine.step();
  EXPECT_EQ(notice.label()->text.rfind("No se pudo guardar: disco lleno", 0), 0u);

  disk->freeSpace();
  // Freeing the space is followed by a save that works, and the notice is expected to go on the
  // frame after it.
  ASSERT_TRUE(gs.saveData());
  engine.step();
  EXPECT_FALSE(notice.shown());
  // real is destroyed before engine, so the wrapper built on it is replaced while both still
  // exist.
  engine.setFileSystem(std::make_unique<RealFileSystem>());
}

}  // namespace
}  // namespace drovan
