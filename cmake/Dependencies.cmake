# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# The music synthesiser; without it tunes are timed but silent.
pkg_check_modules(FLUIDSYNTH IMPORTED_TARGET fluidsynth)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship CMake config files on Debian; fall back to plain libraries.
find_package(recastnavigation CONFIG QUIET)
if(NOT recastnavigation_FOUND)
  find_library(RECAST_LIB Recast REQUIRED)
  find_library(DETOUR_LIB Detour REQUIRED)
  find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
  find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation recast REQUIRED)
  add_library(recast_all INTERFACE)
  target_link_libraries(recast_all INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
  # SYSTEM: the library headers are not held to our warning flags.
  target_include_directories(recast_all SYSTEM INTERFACE ${RECAST_INCLUDE})
else()
  add_library(recast_all INTERFACE)
  target_link_libraries(recast_all INTERFACE RecastNavigation::Recast RecastNavigation::Detour
                        RecastNavigation::DetourCrowd)
endif()

find_path(STB_INCLUDE stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${STB_INCLUDE})

if(DROVAN_TESTS OR DROVAN_BENCH)
  find_package(GTest REQUIRED)
endif()
if(DROVAN_BENCH)
  find_package(benchmark REQUIRED)
endif()
