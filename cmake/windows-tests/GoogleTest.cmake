# The Windows build's stand-in for CMake's GoogleTest module (tests/CMakeLists.txt puts this
# folder first on CMAKE_MODULE_PATH). Under Wine every start of a program costs a second or
# more, so each GoogleTest program runs as one test, all its cases in one start (its report names
# any case that fails), instead of one start per case. Takes the options that the test folders
# give gtest_discover_tests.
function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT;DISCOVERY_MODE;TEST_PREFIX"
                          "PROPERTIES;EXTRA_ARGS")
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 ${arg_EXTRA_ARGS})
    if(arg_PROPERTIES)
        set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
    # A case's time limit would cut the whole program short.
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()
