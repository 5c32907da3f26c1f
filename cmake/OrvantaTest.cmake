# Tests are Windows programs: CTest runs each one under Wine through our
# launcher, which uses the project's own Wine prefix. The prefix and one
# long-lived wineserver are set up by a fixture before any test starts, so
# parallel tests never race to create them.
set(ORVANTA_WINE_EXEC ${CMAKE_SOURCE_DIR}/scripts/wine-exec)

add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix test)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# orvanta_add_test(name SOURCES files... [LIBS targets...] [TIMEOUT seconds] [SHARDS n])
# A program of SHARDS n > 1 is n CTest entries name_1 .. name_n, each running
# every n-th of its tests (GoogleTest's own sharding, so each test runs in
# exactly one), each with its own time-out: a long program on a busy machine
# then ends in time, and its entries may run side by side.
function(orvanta_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "SOURCES;LIBS" ${ARGN})
    # Every test program names a test that hangs (tests/support/HangWatch.cpp).
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/HangWatch.cpp)
    target_link_libraries(${name} PRIVATE orvanta_flags orvanta_base ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
        add_test(NAME ${name} COMMAND ${ORVANTA_WINE_EXEC} test $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT ${ARG_TIMEOUT})
        set_property(GLOBAL PROPERTY ORVANTA_ENTRIES_${name} ${name})
        orvanta_take_desktop_lock(${name})
        return()
    endif()
    set(entries)
    foreach(shard RANGE 1 ${ARG_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}_${shard} COMMAND ${ORVANTA_WINE_EXEC} test $<TARGET_FILE:${name}>)
        set_tests_properties(${name}_${shard} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        list(APPEND entries ${name}_${shard})
    endforeach()
    set_property(GLOBAL PROPERTY ORVANTA_ENTRIES_${name} ${entries})
    orvanta_take_desktop_lock(${name})
endfunction()

# Every program that makes windows shares the one Wine desktop, whose active
# window and keyboard focus belong to one process at a time: such programs
# take turns, so that another program's window never takes the focus that a
# test of keys and focus relies on. Called where the program's tests are made.
set(ORVANTA_DESKTOP_PROGRAMS app_tests controls_tests framework_tests options_tests page_tests
    page_window_tests page_lists_tests panels_tests shell_tests smoke_test)
function(orvanta_take_desktop_lock name)
    if(name IN_LIST ORVANTA_DESKTOP_PROGRAMS)
        get_property(entries GLOBAL PROPERTY ORVANTA_ENTRIES_${name})
        set_property(TEST ${entries} APPEND PROPERTY RESOURCE_LOCK orvanta_desktop)
    endif()
endfunction()

# orvanta_test_properties(name PROPERTY values...): adds the values to one
# property of every CTest entry of the program.
function(orvanta_test_properties name property)
    get_property(entries GLOBAL PROPERTY ORVANTA_ENTRIES_${name})
    set_property(TEST ${entries} APPEND PROPERTY ${property} ${ARGN})
endfunction()
