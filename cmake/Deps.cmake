# Every third-party library comes from Debian packages (tools/install-deps); nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt 9 CONFIG REQUIRED)
find_package(CLI11 2.1 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet>=3.24)

# Recast/Detour ships no CMake package and no .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(_lib Recast Detour DetourCrowd)
  find_library(RECAST_${_lib}_LIBRARY ${_lib} REQUIRED)
  if(NOT TARGET RecastNavigation::${_lib})
    add_library(RecastNavigation::${_lib} UNKNOWN IMPORTED)
    set_target_properties(RecastNavigation::${_lib} PROPERTIES
      IMPORTED_LOCATION "${RECAST_${_lib}_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
  endif()
endforeach()
set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)

if(SOAK_BUILD_TESTS)
  find_package(GTest 1.12 REQUIRED)
  include(GoogleTest)
endif()
if(SOAK_BUILD_BENCH)
  find_package(benchmark 1.7 REQUIRED)
endif()
