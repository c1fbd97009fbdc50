# orv_add_test(NAME name SOURCES a.cpp ... LIBS lib ...)
# Builds one Qt Test executable and registers it with CTest. Tests run on the
# offscreen platform, with a fixed locale and a private HOME/XDG folder so
# that no test reads or writes a user's settings.
function(orv_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  set(home ${CMAKE_BINARY_DIR}/test-home/${T_NAME})
  # Under the sanitizers every process runs several times slower.
  set(timeout 300)
  if(ORV_SANITIZE)
    set(timeout 900)
  endif()
  file(MAKE_DIRECTORY ${home})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=Europe/Amsterdam;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/run;ORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${timeout})
endfunction()

# orv_add_bench(NAME name SOURCES ... LIBS ...): a benchmark executable, not a test.
function(orv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS})
  target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
