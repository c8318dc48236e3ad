# The .NET save peer: SavePeer.cs built with Mono's compiler into Assembly-CSharp.exe, whose
# assembly name matches the library name our desktop save files carry. Included by the tests
# and the benchmarks; defines the target save_peer and sets DROVAN_MONO and DROVAN_SAVE_PEER
# (both empty when Mono is missing, so the interop tests fail and say why).
find_program(DROVAN_MCS_EXECUTABLE mcs)
find_program(DROVAN_MONO_EXECUTABLE mono)
if(DROVAN_MCS_EXECUTABLE AND DROVAN_MONO_EXECUTABLE)
  set(DROVAN_MONO ${DROVAN_MONO_EXECUTABLE})
  set(DROVAN_SAVE_PEER ${PROJECT_BINARY_DIR}/save_peer/Assembly-CSharp.exe)
  if(NOT TARGET save_peer)
    add_custom_command(
      OUTPUT ${DROVAN_SAVE_PEER}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/save_peer
      COMMAND ${DROVAN_MCS_EXECUTABLE} -nologo -warnaserror -optimize+ -r:System.Numerics.dll
              -out:${DROVAN_SAVE_PEER}
              ${CMAKE_CURRENT_LIST_DIR}/SavePeer.cs
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/SavePeer.cs
      COMMENT "Building the .NET save peer with mcs"
      VERBATIM)
    add_custom_target(save_peer ALL DEPENDS ${DROVAN_SAVE_PEER})
  endif()
else()
  message(WARNING "mcs or mono not found: the save interop tests will fail "
                  "(install mono-mcs and mono-runtime, see scripts/deps.sh)")
  set(DROVAN_MONO "")
  set(DROVAN_SAVE_PEER "")
endif()
