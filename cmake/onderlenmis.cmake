# Precompiled headers. A good part of a translation unit's time went into parsing the same
# headers again (the standard library, the JSON library, GTK and WebKitGTK, the test
# framework); each library parses them once into a precompiled header of its own, made with
# its own settings, so that a library split in two just calls this for both halves.
#   zelka_onderlenmis(TARGET [extra headers...])
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (each file then has to include
# what it uses by itself, which that build checks).
# ccache, where a developer builds with it, caches files built on a precompiled header only
# when told to overlook the header's defines and time macros.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_SLOPPINESS=pch_defines,time_macros"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(ZELKA_ORTAK_BASLIKLAR
  <algorithm> <array> <atomic> <chrono> <condition_variable> <cstddef> <cstdint> <cstdio> <cstring>
  <expected> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <sstream> <string>
  <string_view> <system_error> <thread> <tuple> <utility> <vector>
  <nlohmann/json.hpp>)

function(zelka_onderlenmis hedef)
  target_precompile_headers(${hedef} PRIVATE ${ZELKA_ORTAK_BASLIKLAR} ${ARGN})
  # GCC 12 takes the standard library's own std::string code (a copy into a string's small
  # buffer, operator+ on a temporary) for an out-of-bounds copy once its headers come from a
  # precompiled header: the warnings it no longer files under the system headers. Without a
  # precompiled header, or with GCC 13, the same code is silent, so those two stay on there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
     AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_compile_options(${hedef} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()
