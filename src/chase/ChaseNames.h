#pragma once
// The names the chase's code and its scene content agree on: animation states, tags and
// parameters of the horses, riders, cards and interface. Content builds its controllers with
// these and the logic plays and tests against them, so a typo on either side cannot pass
// unnoticed. (Plain character arrays: they pass as a std::string to the controller builder and
// as a std::string_view to the animator.)

namespace drovan::chaseanim {
// Horse and rider states.
inline constexpr char MOTION[] = "MOTION";
inline constexpr char JUMP[] = "JUMP";
inline constexpr char SHIFT[] = "SHIFT";
inline constexpr char TRIP[] = "TRIP";
inline constexpr char CRASH[] = "CRASH";
inline constexpr char INJURED[] = "INJURED";
inline constexpr char FALLING[] = "FALLING";
inline constexpr char REARING[] = "REARING";
/// A simple chaser's rider easing off (no controller of the game has it yet).
inline constexpr char SLOW_UP[] = "SLOW UP";
// Rider-only states.
inline constexpr char HIT_GROUND[] = "HIT GROUND";
inline constexpr char THROW[] = "THROW";
inline constexpr char AIM[] = "AIM";
inline constexpr char FIRE[] = "FIRE";
// Horse and rider tags.
/// In the air (a jump or a fall).
inline constexpr char tagMidair[] = "midair";
/// Out of the chase (a trip or a crash).
inline constexpr char tagDed[] = "ded";
/// The rider's own move, not mirrored from the horse (a throw, an aim, a shot).
inline constexpr char tagIndie[] = "indie";
// Horse and rider parameters.
/// Steering of the player's and the boss's horses, -1..1.
inline constexpr char Turn[] = "Turn";
/// Steering of a simple chaser's horse, -1..1.
inline constexpr char turn[] = "turn";
inline constexpr char YControl[] = "YControl";
inline constexpr char nTime[] = "nTime";
inline constexpr char shotLoc[] = "shotLoc";
inline constexpr char grind[] = "grind";
inline constexpr char grounded[] = "grounded";
inline constexpr char dead[] = "dead";
inline constexpr char riderOnly[] = "riderOnly";
inline constexpr char relX[] = "relX";
inline constexpr char relZ[] = "relZ";
inline constexpr char switching[] = "switching";
// Cards.
inline constexpr char DEALT[] = "DEALT";
inline constexpr char FLIP[] = "FLIP";
inline constexpr char USABLE[] = "USABLE";
inline constexpr char USED[] = "USED";
inline constexpr char ready[] = "ready";
inline constexpr char flipped[] = "flipped";
// The banner over the course.
inline constexpr char hidden[] = "hidden";
inline constexpr char SLIDE_LEFT[] = "SLIDE LEFT";
inline constexpr char SLIDE_RIGHT[] = "SLIDE RIGHT";
inline constexpr char PROMPT[] = "PROMPT";
inline constexpr char PROMPT_END[] = "PROMPT END";
inline constexpr char CAPTURED[] = "CAPTURED";
// The fader.
inline constexpr char whitefull[] = "whitefull";
inline constexpr char fade_out[] = "fade_out";
inline constexpr char fade_cutBlack[] = "fade_cutBlack";
inline constexpr char reddy[] = "reddy";
// Notices, markers and other pieces of the interface.
inline constexpr char idle[] = "idle";
inline constexpr char NOTIFY[] = "NOTIFY";
inline constexpr char WIPEOUT[] = "WIPEOUT";
inline constexpr char markerFar[] = "far";
inline constexpr char markerClose[] = "close";
inline constexpr char shootable[] = "shootable";
inline constexpr char aim[] = "aim";
inline constexpr char SHOW[] = "SHOW";
inline constexpr char DROP[] = "DROP";
inline constexpr char HURT[] = "HURT";
inline constexpr char PLAY[] = "PLAY";
}  // namespace drovan::chaseanim
