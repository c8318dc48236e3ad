// Keld's voice in the chase, and the chase's words in the language of the settings.

#include <gtest/gtest.h>

#include <string>

#include "ChaseFixture.h"
#include "chase/GameControlAction.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/controlCenter.h"
#include "chase/levelResults.h"
#include "content/ChaseContent.h"
#include "fixtures/Heard.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/VoiceLines.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

EngineConfig withShippedData() {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
  return c;
}

// Every text on the objects below `root`.
std::string textsUnder(GameObject& root) {
  std::string all;
  for (Text* t : root.getComponentsInChildren<Text>(true))
    all += t->text + "|";
  return all;
}

// The dialogue scripts hold Keld's sixteen chase lines in both languages, at the same lines.
TEST(ChaseVoice, BothScriptsHoldKeldsSixteenChaseLines) {
  Engine engine(withShippedData());
  DialogueLibrary& library = engine.service<DialogueLibrary>();
  for (Lang lang : {Lang::English, Lang::Espanol}) {
    SCOPED_TRACE(static_cast<int>(lang));
    DialogueScriptPtr script = library.script(lang);
    ASSERT_GE(script->size(), kKeldChaseLines + kKeldChaseLineCount);
    for (int slot = 0; slot < kKeldChaseLineCount; ++slot) {
      const std::string* line = script->find(kKeldChaseLines + slot);
      ASSERT_NE(line, nullptr) << slot;
      EXPECT_TRUE(line->starts_with("KELD: ")) << slot << ": " << *line;
      EXPECT_GT(line->size(), 7u) << slot;
    }
  }
  EXPECT_EQ(library.script(Lang::English)->size(), library.script(Lang::Espanol)->size());
}

// Where the run has the spoken lines, each of Keld's voice slots speaks its own line in the
// language of the settings; without them (headless, no espeak-ng) every slot still has a silent
// stand-in, so the chase runs the same.
TEST(ChaseVoice, EachSlotSpeaksItsLineInTheLanguageOfTheSettings) {
  struct Case {
    Lang lang;
    bool rendered;
  };
  for (const Case& c :
       {Case{Lang::English, true}, Case{Lang::Espanol, true}, Case{Lang::English, false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.lang)) + (c.rendered ? " rendered" : " none"));
    EngineConfig config = withShippedData();
    test::ChaseRun run(2, "Ines", config, c.lang);
    ASSERT_NE(run.cc, nullptr);
    if (c.rendered) {
      // The spoken files load before the scene is built: register them and build it again.
      for (Lang l : {Lang::English, Lang::Espanol})
        for (int slot = 0; slot < kKeldChaseLineCount; ++slot)
          test::spokenClip(run.engine, voiceClipName(l, kKeldChaseLines + slot), 2.0f);
      run.engine.scenes().loadScene("chase_ines");
      run.frames(2);
      run.cc = run.engine.findObjectOfType<controlCenter>();
      ASSERT_NE(run.cc, nullptr);
    }
    const auto& vocals = run.cc->soundFX.vocals;
    ASSERT_EQ(vocals.size(), static_cast<size_t>(kKeldChaseLineCount));
    for (int slot = 0; slot < kKeldChaseLineCount; ++slot) {
      ASSERT_TRUE(vocals[slot]) << slot;
      if (c.rendered) {
        EXPECT_EQ(vocals[slot]->name, voiceClipName(c.lang, kKeldChaseLines + slot)) << slot;
      } else {
        EXPECT_FALSE(vocals[slot]->hasSamples()) << "a silent stand-in";
      }
    }
  }
}

// The first chase teaches with Keld's voice: the opening line, how to steer and jump, and, once
// a hand is dealt, how to play a card, each spoken and captioned in the player's language with
// the controls of the device.
TEST(ChaseVoice, TheFirstChaseTutorialSpeaksAndCaptionsItsLines) {
  struct Case {
    Lang lang;
    const char* intro;  // words of the opening line
    const char* steer;  // words of the steering hint on a desktop
    const char* cards;  // words of the card hint on a desktop
  };
  for (const Case& c : {Case{Lang::English, "Lawmen on my tail", "SPACE", "top card"},
                        Case{Lang::Espanol, "Agentes detrás", "ESPACIO", "carta de arriba"}}) {
    SCOPED_TRACE(c.intro);
    test::ChaseRun run(2, "Ines", withShippedData(), c.lang, false);
    ASSERT_NE(run.cc, nullptr);
    ASSERT_TRUE(run.cc->UIE.caption && run.cc->UIE.captionHint);
    GameControlAction* keld = run.keld();
    ASSERT_TRUE(keld && keld->_RiderAudio.vocalSFX);
    AudioSource& voice = *keld->_RiderAudio.vocalSFX;
    const auto& vocals = run.cc->soundFX.vocals;
    ASSERT_TRUE(run.until([&] { return voice.isPlayingAny(); }, 600)) << "Keld speaks";
    run.frames(1);
    EXPECT_GE(test::heardGain(run.engine, voice, vocals[15]), 0.0f) << "the opening line";
    EXPECT_NE(run.cc->UIE.caption->text.find(c.intro), std::string::npos)
        << run.cc->UIE.caption->text;
    EXPECT_EQ(run.cc->UIE.caption->text.find("KELD"), std::string::npos) << "no speaker's name";
    ASSERT_TRUE(run.until(
        [&] { return run.cc->UIE.captionHint->text.find(c.steer) != std::string::npos; }, 600))
        << "how to steer and jump on a desktop";
    run.frames(1);
    EXPECT_GE(test::heardGain(run.engine, voice, vocals[13]), 0.0f);
    keld->CollectibleEnhance(pickupType::deckDraw2);
    ASSERT_TRUE(run.until(
        [&] { return run.cc->UIE.captionHint->text.find(c.cards) != std::string::npos; }, 900))
        << "how to play a card";
    EXPECT_TRUE(run.gs->tutorial2) << "taught once";
    // The captions clear once the lesson is over.
    ASSERT_TRUE(run.until([&] { return run.cc->UIE.caption->text.empty(); }, 600));
  }
}

// The words the player reads in a chase follow the language setting: the HUD, the banner, the
// notifications, the results poster and the game-over cell.
TEST(ChaseWords, TheChaseReadsInTheLanguageOfTheSettings) {
  struct Case {
    Lang lang;
    const char* hud[4];
    const char* getReady;
    const char* invincible;
    const char* quit;
    const char* poster[3];
    const char* cell[3];
    const char* sharpshooterCard;
  };
  const Case cases[] = {
      {Lang::English,
       {"SCORE", "CARD", "JUMP", "YES"},
       "GET READY",
       "INVINCIBLE",
       "QUIT GAME",
       {"WANTED", "ESCAPED THE LAW", "TIME BONUS"},
       {"CAPTURED", "LOOT CARRIED", "FORFEIT"},
       "SHARPSHOOTER"},
      {Lang::Espanol,
       {"PUNTOS", "CARTA", "SALTAR", "SÍ"},
       "PREPÁRATE",
       "INVENCIBLE",
       "¿ABANDONAR?",
       {"SE BUSCA", "ESCAPÓ DE LA LEY", "PREMIO POR TIEMPO"},
       {"CAPTURADO", "BOTÍN ENCIMA", "PIERDE CADA DÓLAR"},
       "PUNTERÍA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.getReady);
    test::ChaseRun run(2, "Ines", {}, c.lang);
    controlCenter* cc = run.cc;
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(cc->UIE.allUI && cc->victoryAnim);
    const std::string hud = textsUnder(cc->UIE.allUI->gameObject());
    for (const char* word : c.hud)
      EXPECT_NE(hud.find(std::string(word) + "|"), std::string::npos) << word << " in " << hud;
    const std::string poster = textsUnder(*cc->victoryAnim);
    for (const char* word : c.poster)
      EXPECT_NE(poster.find(word), std::string::npos) << word << " in " << poster;

    ASSERT_TRUE(run.until([&] { return cc->UIE.transitionTitle->text == c.getReady; }, 200));
    ASSERT_TRUE(run.until([&] { return cc->hudShown(); }, 400));
    cardDetails& card = run.engine.createObject("aCard").addComponent<cardDetails>();
    card.card = cardType::Invincible;
    ASSERT_TRUE(run.keld()->useCard(card));
    EXPECT_EQ(cc->UIE.notifText->text, c.invincible);
    ASSERT_TRUE(run.keld()->cd);
    run.keld()->cd->DrawCards(2);
    ASSERT_TRUE(run.until([&] { return !run.keld()->cd->cards().empty(); }, 60));
    const cardDetails* dealt = run.keld()->cd->cards().front();
    ASSERT_GT(dealt->frontTitles.size(), static_cast<size_t>(cardType::SharpShooter));
    EXPECT_EQ(dealt->frontTitles[static_cast<size_t>(cardType::SharpShooter)], c.sharpshooterCard);
    run.drive.keyDown(Key::P);
    run.frames(2);
    run.drive.keyUp(Key::P);
    EXPECT_EQ(cc->UIE.transitionTitle->text, c.quit);

    // The game-over cell, reached with the same settings.
    run.engine.scenes().loadScene("Gameover");
    run.frames(2);
    std::string cell;
    for (Text* t : run.engine.findObjectsOfType<Text>())
      cell += t->text + "|";
    for (const char* word : c.cell)
      EXPECT_NE(cell.find(word), std::string::npos) << word << " in " << cell;
  }
}

}  // namespace
}  // namespace drovan
