# GoogleTest for a cross build: Debian's libgtest-dev ships its sources in /usr/src/googletest,
# built here with the cross compiler. find_package(GTest) in the test folders then finds these
# targets (GTest::gtest, GTest::gtest_main) instead of the build machine's libraries.
include(FetchContent)
set(TUMANIKA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")
if(NOT EXISTS "${TUMANIKA_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest's sources are missing in ${TUMANIKA_GOOGLETEST_SOURCE} "
                        "(Debian package libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR "${TUMANIKA_GOOGLETEST_SOURCE}" OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)
# GoogleTest's own sources are not ours to keep free of warnings.
foreach(target gtest gtest_main)
    target_compile_options(${target} PRIVATE -w)
endforeach()
