# Tests are Windows programs: CTest runs each one under Wine through our
# launcher, which uses the project's own Wine prefix. The prefix and one
# long-lived wineserver are set up by a fixture before any test starts, so
# parallel tests never race to create them.
set(ORVANTA_WINE_EXEC ${CMAKE_SOURCE_DIR}/scripts/wine-exec)

add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix test)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# orvanta_add_test(name SOURCES files... [LIBS targets...] [TIMEOUT seconds])
function(orvanta_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    # Every test program names a test that hangs (tests/support/HangWatch.cpp).
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/HangWatch.cpp)
    target_link_libraries(${name} PRIVATE orvanta_flags orvanta_base ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${ORVANTA_WINE_EXEC} test $<TARGET_FILE:${name}>)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT ${ARG_TIMEOUT})
endfunction()
