# How a test is declared. Every test runs in the project's test environment (offscreen platform,
# Basic controls style, GStreamer media back end, English UI, a fixed time zone and a HOME of its
# own) and names its own time limit in seconds, TIMEOUT: a hang fails within minutes, not after
# ctest's 1,500 s, and a submission is not lost to a busy machine. A limit is at least 1.5 times
# what the test takes at load 20 on two cores (two test jobs beside 18 busy loops): its time on
# two quiet cores (`taskset -c 6,7 ctest -j2`, per build) times the slowdown measured at load 20
# for its kind: 7.9 on an X server (e2e_sequence), 10.3 in a sanitizer build (tst_boxmodel under
# ASan), 10.1 for any other (tst_manyboxes; a test that forks, tst_fatal_signals, slowed 3.4
# times); never less than 60 s. Qt Test's own limit of a test function (QTEST_FUNCTION_TIMEOUT,
# 300 s by default) is set to the test's, which it would otherwise undercut.
# X_SERVER runs the test on a virtual X server of its own with a window manager
# (tests/support/with-window-manager.sh), where Qt draws through xcb: offscreen draws no video,
# layer or shader effect, and no window changes state. The test `test_declarations` fails on a
# test without a time limit or with an X server of its own making.
#
#   zelvar_add_test(NAME name SOURCES source... TIMEOUT seconds [X_SERVER] [LIBRARIES library...]
#                   [ENVIRONMENT VAR=value...])
#       builds one Qt Test executable and runs it
#   zelvar_add_test_command(NAME name TIMEOUT seconds [X_SERVER] [ENVIRONMENT VAR=value...]
#                           COMMAND program [argument...])
#       runs a program as a test: a test executable again (some of its functions, another
#       environment), a script, a fixture's maker; a program that is a target of the build may be
#       named by the target
#   zelvar_add_e2e_test(NAME name SCRIPT script ARTEFACTS folder TIMEOUT seconds [TOOLS target...])
#       runs a script of the calling folder that drives the real player on the X server, as
#       `bash script PLAYER FIXTURE_DIR ARTEFACT_DIR [TOOL=PROGRAM...]`: its pictures go to
#       artefacts/ARTEFACTS of the build folder, and each tool, a target of the build, is passed
#       by its name (drop_source=/.../drop_source), which the script reads as a variable; every
#       script has grab_region, its look at the screen
set(ZELVAR_WITH_WINDOW_MANAGER "${PROJECT_SOURCE_DIR}/tests/support/with-window-manager.sh")

function(zelvar_add_test)
    cmake_parse_arguments(T "X_SERVER" "NAME;TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBRARIES})
    # A test's own code checks more than it computes: -O1 compiles it a fifth faster than -O2,
    # and the libraries it tests keep the build's optimisation.
    target_compile_options(${T_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
    if(T_X_SERVER)
        set(x_server X_SERVER)
    endif()
    zelvar_add_test_command(NAME ${T_NAME} TIMEOUT ${T_TIMEOUT} ${x_server} ENVIRONMENT ${T_ENVIRONMENT}
        COMMAND ${T_NAME})
endfunction()

function(zelvar_add_test_command)
    cmake_parse_arguments(T "X_SERVER" "NAME;TIMEOUT" "ENVIRONMENT;COMMAND" ${ARGN})
    if(NOT T_TIMEOUT MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "test ${T_NAME}: give its time limit in seconds (TIMEOUT)")
    endif()
    set(command ${T_COMMAND})
    if(T_X_SERVER)
        find_program(ZELVAR_XVFB Xvfb REQUIRED)
        find_program(ZELVAR_OPENBOX openbox REQUIRED)
        find_program(ZELVAR_XDOTOOL xdotool REQUIRED)
        # A program named by its target is found by add_test only as the command's first word.
        list(POP_FRONT command program)
        if(TARGET ${program})
            set(program $<TARGET_FILE:${program}>)
        endif()
        set(command ${ZELVAR_WITH_WINDOW_MANAGER} ${program} ${command})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${command})
    set(home "${CMAKE_BINARY_DIR}/test-home/${T_NAME}")
    file(MAKE_DIRECTORY "${home}")
    # The limit follows the test's own time, so it orders the tests of a first run as well as
    # ctest's record of earlier runs would: the longest start first, and two cores end together.
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${T_TIMEOUT} ENVIRONMENT
        "QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000;QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Basic;QT_MEDIA_BACKEND=gstreamer;HOME=${home};LANGUAGE=en;LANG=C.UTF-8;TZ=Europe/Prague;ZELVAR_TEST_DATA=${CMAKE_SOURCE_DIR}/tests")
    # Later entries win: a test's own environment over the project's.
    set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT ${ZELVAR_SANITIZER_TEST_ENVIRONMENT} ${T_ENVIRONMENT})
endfunction()

function(zelvar_add_e2e_test)
    cmake_parse_arguments(E "" "NAME;SCRIPT;ARTEFACTS;TIMEOUT" "TOOLS" ${ARGN})
    set(tools)
    foreach(tool IN LISTS E_TOOLS ITEMS grab_region)
        if(NOT tool MATCHES "^[a-z][a-z0-9_]*$")
            message(FATAL_ERROR "test ${E_NAME}: the tool ${tool} needs a name that is a shell variable's")
        endif()
        list(APPEND tools "${tool}=$<TARGET_FILE:${tool}>")
    endforeach()
    zelvar_add_test_command(NAME ${E_NAME} TIMEOUT ${E_TIMEOUT} X_SERVER
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${E_SCRIPT} $<TARGET_FILE:ZelvarMediaPlayer> ${ZELVAR_FIXTURE_DIR}
            ${CMAKE_BINARY_DIR}/artefacts/${E_ARTEFACTS} ${tools})
endfunction()
