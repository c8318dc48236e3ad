# One static library per source folder. Each folder's CMakeLists.txt calls drovan_module
# with the modules and libraries it depends on; the sources are every .cpp in the folder.

set(DROVAN_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string concatenation in optimised builds as overlapping memcpy, a
  # false positive of its own library (fixed in later releases).
  # Its maybe-uninitialized analysis misfires on std::variant and std::optional moves at -O2,
  # above all under the sanitizers (GCC bugs 80635 and 107919); clang still checks this.
  list(APPEND DROVAN_WARNINGS -Wshadow=local -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(DROVAN_WERROR)
  list(APPEND DROVAN_WARNINGS -Werror)
endif()

if(DROVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(drovan_warnings target)
  target_compile_options(${target} PRIVATE ${DROVAN_WARNINGS})
endfunction()

# drovan_module(NAME DEPS dep...)
function(drovan_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    drovan_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# drovan_test(NAME DEPS dep...): a GoogleTest executable from every .cpp in the folder.
function(drovan_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_fixtures GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DROVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             DROVAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  drovan_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
