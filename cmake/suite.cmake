# suite_test(NAME SOURCES... LIBS libs...): one GoogleTest executable, its cases run by ctest.
function(suite_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             SUITE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# suite_program(TARGET FILE_NAME SOURCES... LIBS ...): a module program, installed in the
# program directory under the file name the menus start it by (for example "ARPROC.RTM").
function(suite_program target file_name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  # The C++ library linked in: a program start (and each program a chain starts)
  # then spends no time binding the thousands of symbols of the shared one.
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> "${SUITE_PROGRAM_DIR}/${file_name}")
endfunction()

# suite_add_subdirs(): adds every subfolder of the current folder that has a CMakeLists.txt,
# except those named (as "area/sub") in SUITE_SKIP.
set(SUITE_SKIP "" CACHE STRING "Subfolders (area/sub) to leave out of this build")
function(suite_add_subdirs)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt"
       AND NOT "${here}/${entry}" IN_LIST SUITE_SKIP AND NOT entry STREQUAL "tests")
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# suite_text_files(FILES...): shipped text files (message and help files, tables) copied
# into the program directory beside the programs, under their own names.
function(suite_text_files)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs "${f}" ABSOLUTE)
    get_filename_component(name "${f}" NAME)
    configure_file("${abs}" "${SUITE_PROGRAM_DIR}/${name}" COPYONLY)
  endforeach()
endfunction()
