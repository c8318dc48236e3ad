/*
 * Builds timeline data and answers timing questions about it. Tracks and clips are held by value,
 * and weights and length are worked out from the current clip times on each call, so clips may be
 * edited or listed in any order.
 */
#include "platform/media/TimelineAsset.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace drovan {

TimelineClip& TimelineTrack::addClip(double start, double duration) {
  TimelineClip c;
  c.start = std::max(0.0, start);
  c.duration = std::max(0.0, duration);
  clips.push_back(std::move(c));
  return clips.back();
}

float TimelineTrack::weightAt(size_t index, double time) const {
  if (index >= clips.size()) return 0.0f;
  const TimelineClip& c = clips[index];
  if (!c.contains(time)) return 0.0f;
  double easeIn = std::max(0.0, c.easeInDuration);
  double easeOut = std::max(0.0, c.easeOutDuration);
  // Overlapping neighbours cross-fade over the overlap.
  for (size_t j = 0; j < clips.size(); ++j) {
    if (j == index) continue;
    const TimelineClip& o = clips[j];
    // An earlier neighbour lengthens the ease-in and a later one the ease-out; clips with equal
    // starts affect neither. For clips 0..4 and 3..6 both eases become 1 second, so at 3.5 each
    // weighs 0.5. The inner min keeps the ease within this clip when the neighbour outlasts it.
    if (o.start < c.start && o.end() > c.start)
      easeIn = std::max(easeIn, std::min(o.end(), c.end()) - c.start);
    if (o.start > c.start && o.start < c.end()) easeOut = std::max(easeOut, c.end() - o.start);
  }
  // Where both ramps cover the same moment, the lower one wins. A 1 second clip with 1 second
  // eases weighs about 0.16 at 0.25.
  float w = 1.0f;
  const double in = time - c.start;
  const double out = c.end() - time;
  if (easeIn > 0.0 && in < easeIn)
    w = std::min(w, Mathf::smoothStep(0.0f, 1.0f, static_cast<float>(in / easeIn)));
  if (easeOut > 0.0 && out < easeOut)
    w = std::min(w, Mathf::smoothStep(0.0f, 1.0f, static_cast<float>(out / easeOut)));
  return w;
}

std::shared_ptr<TimelineAsset> TimelineAsset::create(std::string name) {
  auto a = std::make_shared<TimelineAsset>();
  a->name = std::move(name);
  return a;
}

TimelineTrack& TimelineAsset::addTrack(std::string trackName, TrackKind kind) {
  TimelineTrack t;
  t.name = std::move(trackName);
  t.kind = kind;
  tracks.push_back(std::move(t));
  return tracks.back();
}

double TimelineAsset::duration() const {
  // Zero counts as a fixed length too.
  if (fixedDuration >= 0.0) return fixedDuration;
  double end = 0.0;
  for (const TimelineTrack& t : tracks)
    for (const TimelineClip& c : t.clips)
      end = std::max(end, c.end());
  return end;
}

int TimelineAsset::trackIndex(std::string_view trackName) const {
  // The index is tested before it is decremented, so the unsigned counter stops at 0 without
  // wrapping into the loop body.
  for (size_t i = tracks.size(); i-- > 0;)
    if (tracks[i].name == trackName) return static_cast<int>(i);
  return -1;
}

}  // namespace drovan
