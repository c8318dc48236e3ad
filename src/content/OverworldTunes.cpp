/*
 * Turns short text tables of chords and melodies into complete musical scores and registers them
 * with the engine as audio clips. Each table entry goes through buildTune, which parses the chord
 * names, plays the melody twice and adds a bass, rhythm and drum pattern picked by the tune's
 * feel. Times are counted in beats from the start of the score, so a bar's position follows from
 * its index and the feel's beats per bar. The register functions hand the finished scores over and
 * sort the returned clips by tune name, which makes those names part of the contract.
 */
#include "content/OverworldTunes.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MusicSynth.h"

namespace drovan {

namespace {

// General MIDI programs.
constexpr int kNylonGuitar = 24, kSteelGuitar = 25, kBanjo = 105, kHarmonica = 22, kFiddle = 110,
              kAcousticBass = 32, kContrabass = 43, kTuba = 58, kHonkyTonk = 3, kAccordion = 21,
              kTrumpet = 56, kCello = 42, kHarp = 46;
// Percussion keys.
constexpr int kKick = 36, kSnare = 38, kHat = 42, kTambourine = 54, kHiBlock = 76, kLoBlock = 77,
              kShaker = 70;

// Decides two things that must agree: the beats in a bar (beatsPerBar) and the accompaniment
// pattern in buildTune. A new value without its own cases would count four beats and get no bass,
// rhythm or drums, only the melody parts.
enum class Feel { TwoStep, Waltz, Gallop, Ballad, Drive };

// One tune as written by hand. The name becomes the score's name and prefixes its error messages;
// lead, second, rhythm and bass are General MIDI program numbers.
struct Tune {
  const char* name;
  float tempo;
  Feel feel;
  int lead;
  int second;  // doubles the melody an octave down on the second pass
  int rhythm;
  int bass;
  // Separated by whitespace. The number of names sets the length of a pass: eight names in a waltz
  // give 24 beats.
  const char* chords;  // one per bar
  // Each note is a pitch and a length in beats. The lengths should add up to the chords' total,
  // because the second pass starts where the chords end: "Am E" as a ballad is 8 beats, and so is
  // the melody of tune_gameover.
  const char* melody;  // one pass
};

// One pass is eight bars (sixteen for the gallop); each tune plays it twice.
constexpr Tune kTunes[] = {
    {"theme_Ines", 112, Feel::TwoStep, kHarmonica, kSteelGuitar, kSteelGuitar, kAcousticBass,
     "G G C G G D D G",
     "D4:1 G4:1 B4:1.5 A4:0.5 | G4:1 B4:1 D5:2 | E5:1 D5:0.5 C5:0.5 E5:1 C5:1 | "
     "B4:1.5 A4:0.5 G4:2 | D4:1 G4:1 B4:1 D5:1 | F#5:1.5 E5:0.5 D5:1 A4:1 | "
     "C5:1 B4:0.5 A4:0.5 F#4:1 A4:1 | G4:3 r:1"},
    {"theme_Pau", 104, Feel::Waltz, kFiddle, kAccordion, kNylonGuitar, kAcousticBass,
     "D D G D A A D D",
     "A4:2 F#4:1 | D5:2 A4:1 | B4:1 D5:1 G5:1 | F#5:3 | E5:2 C#5:1 | A4:1 B4:1 C#5:1 | "
     "D5:2 F#4:1 | D4:3"},
    {"theme_Ismael", 84, Feel::Ballad, kNylonGuitar, kHarp, kNylonGuitar, kContrabass,
     "Am Am Dm Am E E Am Am",
     "E4:0.5 A4:0.5 C5:0.5 E5:0.5 D5:1 C5:1 | B4:0.5 C5:0.5 A4:3 | "
     "D5:1 F5:1 E5:0.5 D5:0.5 C5:1 | E5:2 A4:2 | G#4:1 B4:1 E5:1.5 D5:0.5 | "
     "C5:0.5 B4:0.5 A4:0.5 G#4:0.5 B4:2 | A4:1 C5:1 E5:1 C5:1 | A4:4"},
    {"theme_LosMarti", 138, Feel::Waltz, kTrumpet, kFiddle, kNylonGuitar, kTuba,
     "Em B7 Em Em Am Em B7 Em",
     "B4:1 E5:1 G5:1 | F#5:1.5 E5:0.5 D#5:1 | E5:2 B4:1 | G4:1 A4:1 B4:1 | C5:1 E5:1 A5:1 | "
     "G5:2 E5:1 | F#5:1 D#5:1 B4:1 | E5:3"},
    {"theme_LosPuercos", 120, Feel::TwoStep, kHonkyTonk, kBanjo, kBanjo, kTuba, "C C F C G G C C",
     "E4:0.5 G4:0.5 C5:1 E5:1 G5:1 | E5:0.5 D5:0.5 C5:1 A4:1 G4:1 | A4:1 C5:1 F5:1.5 E5:0.5 | "
     "D5:1 C5:1 E5:2 | D5:1 B4:1 G4:1 B4:1 | D5:1.5 C5:0.5 B4:1 G4:1 | C5:1 E5:1 G5:1 E5:1 | "
     "C5:3 r:1"},
    {"theme_Peor", 88, Feel::Ballad, kHarmonica, kCello, kSteelGuitar, kContrabass,
     "Dm Dm Gm Dm A A Dm Dm",
     "D4:1.5 F4:0.5 A4:2 | G4:0.5 F4:0.5 E4:1 D4:2 | G4:1 Bb4:1 D5:1.5 C5:0.5 | A4:4 | "
     "E4:1 A4:1 C#5:1.5 E5:0.5 | D5:1 C#5:1 A4:2 | F4:1 E4:1 D4:1 A3:1 | D4:4"},
    {"theme_Cazador", 138, Feel::Gallop, kBanjo, kFiddle, kSteelGuitar, kAcousticBass,
     "F F Bb F C C F F F F Bb F C C F F",
     "C5:0.5 A4:0.5 F4:0.5 A4:0.5 | C5:1 F5:1 | D5:0.5 F5:0.5 D5:0.5 Bb4:0.5 | A4:1 C5:1 | "
     "G4:0.5 Bb4:0.5 C5:0.5 E5:0.5 | G5:1 E5:1 | F5:0.5 E5:0.5 C5:0.5 A4:0.5 | F4:2 | "
     "A4:0.5 C5:0.5 F5:0.5 C5:0.5 | A4:1 F4:1 | Bb4:0.5 D5:0.5 F5:0.5 D5:0.5 | C5:2 | "
     "E5:0.5 G5:0.5 E5:0.5 C5:0.5 | Bb4:1 G4:1 | A4:0.5 G4:0.5 F4:0.5 E4:0.5 | F4:2"},
    {"theme_Montero", 96, Feel::Waltz, kAccordion, kFiddle, kNylonGuitar, kAcousticBass,
     "Bb Eb Bb F Bb Eb F Bb",
     "F4:1 Bb4:1 D5:1 | Eb5:2 G4:1 | F4:1 D5:1 Bb4:1 | C5:3 | D5:1 F5:1 D5:1 | "
     "Eb5:1 C5:1 G4:1 | A4:1 C5:1 Eb5:1 | Bb4:3"},
    {"theme_Cadena", 96, Feel::TwoStep, kFiddle, kCello, kSteelGuitar, kContrabass,
     "Bm G D A Bm G A Bm",
     "F#4:1 B4:1 D5:1.5 C#5:0.5 | B4:1 G4:1 D5:2 | F#5:1 E5:0.5 D5:0.5 A4:2 | "
     "C#5:1 E5:1 A5:2 | B5:1.5 A5:0.5 F#5:1 D5:1 | G5:1 F#5:0.5 E5:0.5 D5:1 B4:1 | "
     "C#5:1 E5:1 A4:1 C#5:1 | B4:4"},
    {"theme_field", 92, Feel::TwoStep, kSteelGuitar, kHarmonica, kNylonGuitar, kAcousticBass,
     "E A E B E A B E",
     "B3:1 E4:1 G#4:1 B4:1 | C#5:1.5 B4:0.5 A4:2 | G#4:1 B4:1 E5:1 B4:1 | D#5:1 C#5:1 B4:2 | "
     "E5:1 B4:1 G#4:1 E4:1 | A4:1 C#5:1 E5:1.5 C#5:0.5 | B4:1 F#4:1 A4:1 D#4:1 | E4:4"},
    {"theme_pursuit", 160, Feel::Drive, kFiddle, kBanjo, kBanjo, kAcousticBass, "Am G F E Am G F E",
     "A4:0.5 A4:0.5 C5:0.5 A4:0.5 E5:1 A4:1 | G4:0.5 G4:0.5 B4:0.5 G4:0.5 D5:1 G4:1 | "
     "F4:0.5 A4:0.5 C5:0.5 F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:0.5 | "
     "G#4:0.5 B4:0.5 E5:0.5 G#5:0.5 B5:1 E5:1 | "
     "A5:0.5 E5:0.5 C5:0.5 A4:0.5 E5:0.5 C5:0.5 A4:0.5 E4:0.5 | "
     "G5:0.5 D5:0.5 B4:0.5 G4:0.5 D5:0.5 B4:0.5 G4:0.5 D4:0.5 | F5:1 E5:0.5 D5:0.5 C5:1 B4:1 | "
     "E5:0.5 D#5:0.5 E5:0.5 F5:0.5 E5:2"},
};

// The chase's endings: two bars a pass, played twice and not looped.
const Tune kChaseTunes[] = {
    {"tune_gameover", 76, Feel::Ballad, kHarmonica, kCello, kNylonGuitar, kContrabass, "Am E",
     "E5:1.5 D5:0.5 C5:1 A4:1 | G#4:1 B4:1 A4:2"},
    {"tune_victory", 132, Feel::TwoStep, kTrumpet, kFiddle, kBanjo, kTuba, "C G",
     "C5:0.5 E5:0.5 G5:1 C6:2 | B5:0.5 A5:0.5 G5:1 C6:2"},
};

// Four waltz bars, so 12 beats a pass and 24 in the whole score. It stays out of the other tables
// because registerHelperTune registers it alone.
const Tune kHelperTune = {
    "tune_helper", 100,          Feel::Waltz,
    kHarp,         kNylonGuitar, kNylonGuitar,
    kAcousticBass, "G C D G",    "D5:1 B4:1 G4:1 | E5:2 C5:1 | A4:1 B4:1 C5:1 | B4:3"};

// The patterns in buildTune place notes at fixed offsets inside the bar, up to beat 3.5 in the
// four-beat feels, so a smaller number here would let one bar's accompaniment run into the next.
int beatsPerBar(Feel f) {
  switch (f) {
    case Feel::Waltz:
      return 3;
    case Feel::Gallop:
      return 2;
    default:
      return 4;
  }
}

// A parsed chord name. Only the root is a real key; voicing works out the other notes from the two
// flags.
struct Chord {
  int root;  // MIDI key of the root in the bass octave (E2..D#3)
  bool minor;
  bool seventh;
};

// Reads a letter, an optional # or b, then "m" and "7" anywhere in the name. "Bb" keeps two
// characters for the root, while "Bm" and "B7" keep one, since their second character is not an
// accidental.
Chord parseChord(const std::string& name) {
  auto key =
      parseKey(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) + "2");
  // A root that can't be parsed falls back to 40, the low E, so the bar still gets an
  // accompaniment.
  int root = key ? *key : 40;
  // Octave 2 starts at C, below the lowest note wanted here, so C to D# move up an octave: C2 is
  // 36 and becomes 48. Roots then stay within 40 to 51, which the fifth in buildTune and the range
  // in voicing count on.
  if (root < 40) root += 12;
  bool minor = name.find('m') != std::string::npos;
  bool seventh = name.find('7') != std::string::npos;
  return {root, minor, seventh};
}

// Splits at whitespace; runs of spaces yield no empty words, so they can't add bars to a tune.
std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::string w;
  for (const char* p = text; *p; ++p) {
    // isspace is undefined for negative values, which a plain char may hold, hence the cast.
    if (std::isspace(static_cast<unsigned char>(*p))) {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += *p;
    }
  }
  // The last word has no space after it to push it out.
  if (!w.empty()) out.push_back(w);
  return out;
}

// Start and length are in beats, the start counted from the beginning of the score rather than the
// bar.
void add(MusicPart& part, float start, float length, int key, int velocity) {
  part.notes.push_back({start, length, key, velocity});
}

// The chord's notes in the middle of the guitar's range.
std::vector<int> voicing(const Chord& c) {
  int r = c.root + 12;  // E3..D#4
  // Root, third (3 semitones up in minor, 4 in major), fifth, the minor seventh if asked for, and
  // the octave. B7 has its root at 47 and gives 59, 63, 66, 69, 71. There are four or five notes,
  // so callers that index the result wrap by its size.
  std::vector<int> v{r, r + (c.minor ? 3 : 4), r + 7};
  if (c.seventh) v.push_back(r + 10);
  v.push_back(r + 12);
  return v;
}

// The strings start one after another but all stop together at the given length. With five notes
// the last one starts 0.1 beats late, so the length must stay above that; the shortest strum used
// is 0.3.
void strum(MusicPart& part, float at, float length, const Chord& c, int velocity) {
  float offset = 0.0f;
  for (int k : voicing(c)) {
    add(part, at + offset, length - offset, k, velocity);
    offset += 0.025f;  // a down-stroke, string by string
  }
}

// Builds the melody first and the accompaniment in a separate loop, so a melody that fails to
// parse still leaves a playable backing of full length. The log may be null, in which case errors
// are dropped.
MusicScore buildTune(const Tune& t, Log* log) {
  MusicScore s;
  s.name = t.name;
  s.tempo = t.tempo;
  const int bar = beatsPerBar(t.feel);
  std::vector<Chord> chords;
  for (const std::string& w : words(t.chords))
    chords.push_back(parseChord(w));
  // Beats in one pass: eight chords in a two-step make 32, and so do the sixteen two-beat bars of
  // the gallop.
  const float pass = static_cast<float>(bar * static_cast<int>(chords.size()));
  s.beats = pass * 2.0f;

  MusicPart lead{"melody", t.lead, false, 0.15f, {}};
  MusicPart second{"second", t.second, false, -0.35f, {}};
  MusicPart rhythm{"rhythm", t.rhythm, false, -0.2f, {}};
  MusicPart bass{"bass", t.bass, false, 0.0f, {}};
  // In the kit part the key picks a percussion instrument, not a pitch, and the program number
  // stays 0.
  MusicPart drums{"rhythm kit", 0, true, 0.25f, {}};

  std::string error;
  for (int p = 0; p < 2; ++p) {
    const float base = pass * static_cast<float>(p);
    // The same text is parsed once per pass, with the notes shifted by the pass's start.
    auto melody = parseNotes(t.melody, base, p == 0 ? 100 : 108, nullptr, &error);
    if (!melody) {
      if (log) log->error(std::string(t.name) + ": " + error);
      continue;
    }
    for (const MusicNote& n : *melody) {
      lead.notes.push_back(n);
      // Copied from the lead's parsed notes, so both stay in step; quieter, so the lead stays in
      // front.
      if (p == 1) second.notes.push_back({n.start, n.length, n.key - 12, 70});
    }
  }

  for (int p = 0; p < 2; ++p)
    for (size_t i = 0; i < chords.size(); ++i) {
      const Chord& c = chords[i];
      // First beat of this bar in the score. In a waltz of eight bars, the third bar of the second
      // pass starts at 24 + 3 * 2 = 30.
      const float at =
          pass * static_cast<float>(p) + static_cast<float>(bar) * static_cast<float>(i);
      // Takes the fifth above the root unless that passes 52, then the same note an octave lower.
      // A (45) goes up to 52, but C (48) would reach 55 and drops to 43, which keeps the bass low.
      const int fifth = c.root + 7 > 52 ? c.root - 5 : c.root + 7;
      switch (t.feel) {
        case Feel::TwoStep:  // boom-chick: bass on one and three, strums on two and four
          add(bass, at, 0.9f, c.root, 100);
          add(bass, at + 2, 0.9f, fifth, 92);
          strum(rhythm, at + 1, 0.5f, c, 70);
          strum(rhythm, at + 3, 0.5f, c, 70);
          add(drums, at + 1, 0.2f, kHat, 50);
          add(drums, at + 3, 0.2f, kHat, 50);
          add(drums, at + 3.5f, 0.2f, kShaker, 35);
          break;
        case Feel::Waltz:  // oom-pah-pah
          add(bass, at, 0.9f, c.root, 100);
          strum(rhythm, at + 1, 0.6f, c, 66);
          strum(rhythm, at + 2, 0.6f, c, 60);
          add(drums, at + 1, 0.2f, kTambourine, 40);
          add(drums, at + 2, 0.2f, kTambourine, 34);
          // Every second bar ends on the fifth, which leads into the next bar's root.
          if (i % 2 == 1) add(bass, at + 2, 0.9f, fifth, 80);
          break;
        case Feel::Gallop:  // hooves: wood blocks in the horse's three-beat
          add(bass, at, 0.45f, c.root, 100);
          add(bass, at + 1, 0.45f, fifth, 92);
          strum(rhythm, at + 0.5f, 0.3f, c, 62);
          strum(rhythm, at + 1.5f, 0.3f, c, 62);
          add(drums, at, 0.2f, kLoBlock, 70);
          add(drums, at + 0.75f, 0.2f, kHiBlock, 55);
          add(drums, at + 1.0f, 0.2f, kLoBlock, 62);
          add(drums, at + 1.75f, 0.2f, kHiBlock, 55);
          break;
        case Feel::Ballad:  // a picked guitar, a long bass
          add(bass, at, 3.8f, c.root, 90);
          for (int k = 0; k < 4; ++k) {
            const auto v = voicing(c);
            // On the beat the pick climbs through the chord, and half a beat later it plays the
            // note two places further on, wrapping round. A four-note chord gives root, fifth,
            // third, octave, fifth, root, octave, third.
            add(rhythm, at + static_cast<float>(k), 0.9f, v[static_cast<size_t>(k) % v.size()], 58);
            add(rhythm, at + static_cast<float>(k) + 0.5f, 0.5f,
                v[(static_cast<size_t>(k) + 2) % v.size()], 48);
          }
          add(drums, at, 0.2f, kShaker, 30);
          add(drums, at + 2, 0.2f, kShaker, 30);
          break;
        case Feel::Drive:  // the chase: galloping bass eighths, a snare on the off-beats
          // The fourth and eighth eighths take the fifth, the others the root; those on the beat
          // are louder.
          for (int k = 0; k < 8; ++k)
            add(bass, at + 0.5f * static_cast<float>(k), 0.4f, k % 4 == 3 ? fifth : c.root,
                k % 2 == 0 ? 104 : 84);
          strum(rhythm, at + 1, 0.4f, c, 72);
          strum(rhythm, at + 3, 0.4f, c, 72);
          add(drums, at, 0.2f, kKick, 96);
          add(drums, at + 2, 0.2f, kKick, 90);
          add(drums, at + 1, 0.2f, kSnare, 80);
          add(drums, at + 3, 0.2f, kSnare, 84);
          for (int k = 0; k < 8; ++k)
            add(drums, at + 0.5f * static_cast<float>(k), 0.1f, kHat, 40);
          break;
      }
    }
  s.parts = {lead, second, rhythm, bass, drums};
  return s;
}

}  // namespace

// Builds the scores without registering them or needing an engine; parse errors go unreported.
std::vector<MusicScore> overworldTunes() {
  std::vector<MusicScore> out;
  for (const Tune& t : kTunes)
    out.push_back(buildTune(t, nullptr));
  return out;
}

OverworldTuneClips registerOverworldTunes(Engine& engine) {
  OverworldTuneClips clips;
  for (const Tune& t : kTunes) {
    MusicScore s = buildTune(t, &engine.log());
    // Copied before the score is moved into registerScore, since the name is still needed to sort
    // the clip.
    std::string name = s.name;
    AudioClipPtr clip = registerScore(engine, std::move(s));
    if (name == "theme_field")
      clips.field = clip;
    else if (name == "theme_pursuit")
      clips.pursuit = clip;
    else
      clips.towns.emplace_back(name.substr(6), clip);
  }
  return clips;
}

// Unlike the table tunes, the clip goes straight back to the caller.
AudioClipPtr registerHelperTune(Engine& engine) {
  return registerScore(engine, buildTune(kHelperTune, &engine.log()));
}

ChaseTuneClips registerChaseTunes(Engine& engine) {
  ChaseTuneClips clips;
  for (const Tune& t : kChaseTunes) {
    MusicScore s = buildTune(t, &engine.log());
    // Read before the score is moved away. Any name other than tune_gameover lands in the victory
    // clip, so a third entry in the table would overwrite it.
    const bool over = s.name == "tune_gameover";
    AudioClipPtr clip = registerScore(engine, std::move(s));
    (over ? clips.gameOver : clips.victory) = clip;
  }
  return clips;
}

}  // namespace drovan
