# Native (Linux) build: unit tests, benchmarks, fuzz targets and the file tool.
file(GLOB TAVOLIN_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
list(FILTER TAVOLIN_TOOL_SOURCES EXCLUDE REGEX "_win\\.cpp$")
if(TAVOLIN_TOOL_SOURCES)
  add_executable(tavolin-file ${TAVOLIN_TOOL_SOURCES})
  target_link_libraries(tavolin-file PRIVATE tavolin_core)
  target_compile_options(tavolin-file PRIVATE ${TAVOLIN_SIZE_OPTIONS})
endif()

if(TAVOLIN_FUZZ)
  file(GLOB TAVOLIN_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${TAVOLIN_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE tavolin_core)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    # Each target runs for a bounded time over its committed corpus, copied so
    # that new inputs found in the run stay in the build tree.
    set(corpus_seed ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set(corpus_run ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    add_test(NAME fuzz.${name}
             COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DSEED=${corpus_seed}
                     -DRUN=${corpus_run} -DSECONDS=$ENV{TAVOLIN_FUZZ_SECONDS}
                     -P ${CMAKE_SOURCE_DIR}/cmake/run_fuzzer.cmake)
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  endforeach()
  return()
endif()

if(TAVOLIN_TESTS)
  # Folders depend one way; the check and its own test of planted includes.
  add_test(NAME layers.one_way COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh ${CMAKE_SOURCE_DIR}/src)
  add_test(NAME layers.planted_includes COMMAND ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.sh)
  set_tests_properties(layers.one_way layers.planted_includes PROPERTIES LABELS layers)
  # Every C++ file follows the project's own .clang-format.
  add_test(NAME format.clang_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_format.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(format.clang_format PROPERTIES LABELS format)

  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB TAVOLIN_UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
  # Test code shared with the end-to-end tests.
  file(GLOB TAVOLIN_SHARED_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/shared/*.cpp)
  if(TAVOLIN_UNIT_SOURCES)
    add_executable(tavolin_unit_tests ${TAVOLIN_UNIT_SOURCES} ${TAVOLIN_SHARED_TEST_SOURCES})
    target_include_directories(tavolin_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit ${CMAKE_SOURCE_DIR}/tests/shared)
    target_link_libraries(tavolin_unit_tests PRIVATE tavolin_core GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(tavolin_unit_tests PRIVATE TAVOLIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(TARGET tavolin-file)
      target_compile_definitions(tavolin_unit_tests PRIVATE TAVOLIN_TOOL_PATH="$<TARGET_FILE:tavolin-file>")
      add_dependencies(tavolin_unit_tests tavolin-file)
    endif()
    gtest_discover_tests(tavolin_unit_tests TEST_PREFIX "unit." DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  endif()

  # The exports read back by parsers that share nothing with the tool. The
  # calendar package is installed for the system's own python3, which is
  # looked for first.
  if(TARGET tavolin-file)
    find_program(TAVOLIN_PYTHON3 python3 HINTS /usr/bin REQUIRED)
    add_test(NAME export.read_back
             COMMAND ${TAVOLIN_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/export/read_back_test.py $<TARGET_FILE:tavolin-file>)
    set_tests_properties(export.read_back PROPERTIES LABELS export)
  endif()
endif()

if(TAVOLIN_BENCH)
  find_package(benchmark QUIET)
  file(GLOB TAVOLIN_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  list(FILTER TAVOLIN_BENCH_SOURCES EXCLUDE REGEX "_win\\.cpp$")
  if(benchmark_FOUND AND TAVOLIN_BENCH_SOURCES)
    foreach(source ${TAVOLIN_BENCH_SOURCES})
      get_filename_component(name ${source} NAME_WE)
      add_executable(${name} ${source})
      target_link_libraries(${name} PRIVATE tavolin_core benchmark::benchmark)
    endforeach()
  endif()
endif()
