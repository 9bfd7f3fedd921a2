# Precompiled headers shared by every library and test program: the JSON and test headers
# dominate compile time otherwise. A target whose flags differ simply compiles without it.
set(hexpop_pch_headers
  <algorithm> <array> <functional> <map> <memory> <optional> <set> <string> <string_view>
  <unordered_map> <vector> <nlohmann/json.hpp>)

add_library(hexpop_pch_lib STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(hexpop_pch_lib PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(hexpop_pch_lib PRIVATE ${hexpop_pch_headers})

add_library(hexpop_pch_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(hexpop_pch_test PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_compile_definitions(hexpop_pch_test PRIVATE
  HEXPOP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HEXPOP_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
target_precompile_headers(hexpop_pch_test PRIVATE ${hexpop_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)

function(hexpop_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    hexpop_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(hexpop_apply_pch)
  hexpop_collect_targets(${CMAKE_SOURCE_DIR} all_targets)
  foreach(t ${all_targets})
    if(t MATCHES "^hexpop_pch_" OR t MATCHES "^bench_" OR t MATCHES "^fuzz_")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    if(t MATCHES "^test_")
      target_precompile_headers(${t} REUSE_FROM hexpop_pch_test)
    else()
      target_precompile_headers(${t} REUSE_FROM hexpop_pch_lib)
    endif()
  endforeach()
endfunction()
