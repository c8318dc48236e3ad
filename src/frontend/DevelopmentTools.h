#pragma once
// Whether the development tools (the minimap screenshot key, the mesh switches) act: in debug
// builds only. A release build compiles their behaviour away, so no player can reach them.

namespace drovan {

#ifdef NDEBUG
inline constexpr bool kDevelopmentTools = false;
#else
inline constexpr bool kDevelopmentTools = true;
#endif

}  // namespace drovan
