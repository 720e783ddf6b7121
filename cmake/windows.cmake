# Windows build (mingw-w64 here, or MSVC): Tavolin.exe, the Windows glue as a
# library shared with the end-to-end tests, those tests, and the Windows benchmarks.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
if(TAVOLIN_TEST_HOOKS)
  add_compile_definitions(TAVOLIN_TEST_HOOKS)
endif()

set(TAVOLIN_WIN_SOURCES ${TAVOLIN_ALL_SOURCES})
list(FILTER TAVOLIN_WIN_SOURCES INCLUDE REGEX "_win\\.cpp$")
set(TAVOLIN_ENTRY_SOURCE ${CMAKE_SOURCE_DIR}/src/app/main_win.cpp)
# Linked into the program and the file tool themselves, never from a library,
# so that the runtime's own handler, and the demangler it needs, stay out.
set(TAVOLIN_TERMINATE_SOURCE ${CMAKE_SOURCE_DIR}/src/platform/terminate_handler_win.cpp)
# The same for the runtime's throwers of the standard errors and of thread
# errors, and the second string library and error categories they need.
set(TAVOLIN_LIBRARY_ERRORS_SOURCE ${CMAKE_SOURCE_DIR}/src/platform/library_errors_win.cpp
                                  ${CMAKE_SOURCE_DIR}/src/platform/thread_errors_win.cpp)
list(REMOVE_ITEM TAVOLIN_WIN_SOURCES ${TAVOLIN_ENTRY_SOURCE} ${TAVOLIN_TERMINATE_SOURCE}
     ${TAVOLIN_LIBRARY_ERRORS_SOURCE})
if(NOT MSVC)
  # Release builds drop the sections nothing uses and keep no symbols: the
  # program stays small enough to be downloaded and copied around as one
  # file. (The linker keeps every function's unwind entry, and through it the
  # function, of each object it takes in, so what it drops is mostly data.)
  add_compile_options($<$<CONFIG:Release,MinSizeRel>:-ffunction-sections> $<$<CONFIG:Release,MinSizeRel>:-fdata-sections>)
  add_link_options($<$<CONFIG:Release,MinSizeRel>:-s> $<$<CONFIG:Release,MinSizeRel>:-Wl,--gc-sections>)
endif()
set(TAVOLIN_SYSTEM_LIBS d2d1 dwrite dwmapi uxtheme shcore ole32 oleaut32 uuid oleacc shell32 shlwapi advapi32 user32 gdi32 kernel32 comctl32 windowscodecs)

add_library(tavolin_win STATIC ${TAVOLIN_WIN_SOURCES})
target_compile_options(tavolin_win PRIVATE ${TAVOLIN_SIZE_OPTIONS})
target_link_libraries(tavolin_win PUBLIC tavolin_core ${TAVOLIN_SYSTEM_LIBS})
# The core knows nothing of the Windows glue: a program linked with the core
# alone, which saves and loads through it, must link without the glue.
add_executable(core_links_alone ${CMAKE_SOURCE_DIR}/tests/link/core_links_alone.cpp)
target_link_libraries(core_links_alone PRIVATE tavolin_core)

file(GLOB TAVOLIN_RESOURCE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
# The resource script pulls in the icon and the manifest, which the build does
# not see by itself: a new icon must rebuild the resources.
file(GLOB TAVOLIN_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.ico ${CMAKE_SOURCE_DIR}/resources/*.manifest)
set_source_files_properties(${TAVOLIN_RESOURCE_SCRIPTS} PROPERTIES OBJECT_DEPENDS "${TAVOLIN_RESOURCE_FILES}")
add_executable(Tavolin WIN32 ${TAVOLIN_ENTRY_SOURCE} ${TAVOLIN_TERMINATE_SOURCE} ${TAVOLIN_LIBRARY_ERRORS_SOURCE}
                       ${TAVOLIN_RESOURCE_SCRIPTS})
target_link_libraries(Tavolin PRIVATE tavolin_win)
target_compile_options(Tavolin PRIVATE ${TAVOLIN_SIZE_OPTIONS})
if(MSVC)
  # The resource script carries the manifest; the linker must not add its own.
  target_link_options(Tavolin PRIVATE /MANIFEST:NO)
else()
  # wWinMain entry; a GUI program without a console.
  target_link_options(Tavolin PRIVATE -municode -mwindows)
  # What each part of the runtime and of the program costs: the linker's map.
  target_link_options(Tavolin PRIVATE -Wl,-Map=$<TARGET_FILE:Tavolin>.map)
endif()

# The executable's size is part of what it promises: one small file. It is
# held to 640 KiB (612 KiB today, on the way to half a mebibyte); the
# runtime's demangler, its throwers of the standard errors or an icon of
# uncompressed images would each take it beyond.
if(NOT MSVC AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  add_test(NAME size.tavolin_exe
           COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:Tavolin> -DLIMIT=655360
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_size.cmake)
  set_tests_properties(size.tavolin_exe PROPERTIES LABELS size)
endif()

file(GLOB TAVOLIN_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
if(TAVOLIN_TOOL_SOURCES)
  add_executable(tavolin-file ${TAVOLIN_TOOL_SOURCES} ${TAVOLIN_TERMINATE_SOURCE} ${TAVOLIN_LIBRARY_ERRORS_SOURCE})
  target_link_libraries(tavolin-file PRIVATE tavolin_win)
  target_compile_options(tavolin-file PRIVATE ${TAVOLIN_SIZE_OPTIONS})
  if(NOT MSVC)
    target_link_options(tavolin-file PRIVATE -Wl,-Map=$<TARGET_FILE:tavolin-file>.map)
  endif()
endif()

# The long end-to-end executables, NAME=SHARDS:SECONDS: split into SHARDS
# parts that run side by side, and the seconds one run of the whole takes
# (measured), so that ctest starts the longest parts first even without the
# times of an earlier run. Every test of these executables starts its own
# copy of the program in a folder of its own, so any of them can go to any
# part.
set(TAVOLIN_E2E_LONG
    gesture=3:93
    editor=2:60
    menu=2:52
    settings_commands=2:41
    quick_add=1:35
    tooltip=1:28
    kill_during_save=2:34
    keyboard=1:31
    placement=1:25
    panel=1:23
    setup_window=1:17
    tray=1:17
    undo=1:17
    startup=1:17
    menu_look=1:19
    data_file_watch=1:15
    install_flow=1:15)

# The end-to-end tests of one executable, as ctest tests e2e.NAME, or
# e2e.NAME.1 to e2e.NAME.N for an executable split into N shards (GoogleTest's
# own sharding: each shard runs every Nth test). Each test takes one
# "wine_slot" of the test bench: under Wine, scripts/wine_slot.sh runs it
# with that slot's display and prefix (its own logon session, single-instance
# mutex, registry and profile), so tests of different slots run side by side.
function(tavolin_add_e2e_tests short)
  set(shards 1)
  set(cost 0)
  foreach(entry ${TAVOLIN_E2E_LONG})
    if(entry MATCHES "^${short}=([0-9]+):([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
      math(EXPR cost "${CMAKE_MATCH_2} / ${shards}")
    endif()
  endforeach()
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(command ${CMAKE_SOURCE_DIR}/scripts/wine_slot.sh $<TARGET_FILE:e2e_${short}>)
  else()
    set(command e2e_${short})
  endif()
  foreach(index RANGE 1 ${shards})
    if(shards EQUAL 1)
      set(name e2e.${short})
      set(environment "")
    else()
      set(name e2e.${short}.${index})
      math(EXPR shard_index "${index} - 1")
      set(environment "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard_index}")
    endif()
    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name} PROPERTIES TIMEOUT 240 RESOURCE_GROUPS wine_slot:1 LABELS e2e COST ${cost})
    if(environment)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()

if(TAVOLIN_TESTS)
  # GoogleTest from source, built by the same compiler.
  if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
  file(GLOB TAVOLIN_E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test_win.cpp)
  file(GLOB TAVOLIN_E2E_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
  list(REMOVE_ITEM TAVOLIN_E2E_SUPPORT ${TAVOLIN_E2E_SOURCES} "")
  # Test code shared with the unit tests.
  file(GLOB TAVOLIN_SHARED_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/shared/*.cpp)
  list(APPEND TAVOLIN_E2E_SUPPORT ${TAVOLIN_SHARED_TEST_SOURCES})
  if(TAVOLIN_E2E_SUPPORT)
    add_library(tavolin_e2e_support STATIC ${TAVOLIN_E2E_SUPPORT})
    target_include_directories(tavolin_e2e_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/e2e ${CMAKE_SOURCE_DIR}/tests/shared)
    target_link_libraries(tavolin_e2e_support PUBLIC tavolin_win gtest)
  endif()
  # Stand-ins for other programs that the tests drive the program against.
  file(GLOB TAVOLIN_E2E_PROGRAMS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/programs/*_win.cpp)
  set(TAVOLIN_E2E_PROGRAM_TARGETS "")
  foreach(source ${TAVOLIN_E2E_PROGRAMS})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_win$" "" short ${name})
    add_executable(${short} WIN32 ${source})
    target_link_libraries(${short} PRIVATE user32 gdi32 shell32)
    if(NOT MSVC)
      target_link_options(${short} PRIVATE -municode)
    endif()
    list(APPEND TAVOLIN_E2E_PROGRAM_TARGETS ${short})
  endforeach()
  foreach(source ${TAVOLIN_E2E_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_test_win$" "" short ${name})
    add_executable(e2e_${short} ${source})
    target_include_directories(e2e_${short} PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
    target_link_libraries(e2e_${short} PRIVATE tavolin_win gtest gtest_main)
    if(TARGET tavolin_e2e_support)
      target_link_libraries(e2e_${short} PRIVATE tavolin_e2e_support)
    endif()
    add_dependencies(e2e_${short} Tavolin ${TAVOLIN_E2E_PROGRAM_TARGETS})
    if(TARGET tavolin-file)
      add_dependencies(e2e_${short} tavolin-file)
    endif()
    tavolin_add_e2e_tests(${short})
  endforeach()
  # The throwers of the standard errors, linked in as in the program (the
  # thrower of thread errors cannot be: GoogleTest's streams need the runtime's).
  target_sources(e2e_library_errors PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/library_errors_win.cpp)
endif()

if(TAVOLIN_BENCH)
  file(GLOB TAVOLIN_WIN_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_win.cpp)
  foreach(source ${TAVOLIN_WIN_BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    # Benchmarks that start Tavolin.exe use the end-to-end helpers, which exist
    # only when the tests are built.
    file(STRINGS ${source} uses_e2e_support REGEX "#include \"e2e_support.h\"")
    if(uses_e2e_support AND NOT TARGET tavolin_e2e_support)
      continue()
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE tavolin_win)
    if(uses_e2e_support)
      target_link_libraries(${name} PRIVATE tavolin_e2e_support)
      add_dependencies(${name} Tavolin)
    endif()
  endforeach()
endif()
