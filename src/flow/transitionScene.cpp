#include "flow/transitionScene.h"

#include "flow/advertisementScript.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "state/GlobalSave.h"

namespace drovan {

void transitionScene::update() {
  gs = GlobalSave::GSinstance(engine());
  as = advertisementScript::ASinstance(engine());
}

void transitionScene::onAnimEvent(const AnimationEvent& e) {
  auto play = [this](const AudioClipPtr& clip) {
    if (aSource && clip) aSource->playOneShot(clip);
  };
  const std::string& name = e.functionName;
  if (name == "slam") play(aClipSet.slam);
  if (name == "noticeUp") play(aClipSet.notice);
  if (name == "whoosh") play(aClipSet.whoosh);
  if (name == "select") play(aClipSet.selectedOption);
  if (name == "ready") optionsReady = true;
  if (name == "notice") noticeUp = true;
}

}  // namespace drovan
