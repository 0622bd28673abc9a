# ov_module(<target> <folder> [DEPS ...] [PRIVATE_DEPS ...])
# One static library per folder of src/: every .cpp below the folder is compiled
# into it, so adding a file never means editing a list. Headers are included as
# "<folder relative to src>/<file>.h".
function(ov_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # Plugins are libraries of their own, loaded at run time.
  list(FILTER sources EXCLUDE REGEX "_plugin\\.cpp$")
  add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# ov_test(<name> <folder under tests/> [DEPS ...])
# One GoogleTest executable per folder of tests/, linked with the shared test
# support (Qt application, temporary data folder, PDF fixtures) and with the
# allocator the program ships with, so that what is tested runs as it will.
function(ov_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ov_test_support ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  ov_use_jemalloc(${name})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
