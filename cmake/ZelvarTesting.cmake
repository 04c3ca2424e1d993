# zelvar_add_test(NAME name SOURCES ... [LIBRARIES ...] [ENVIRONMENT VAR=value ...])
# Builds one Qt Test executable and registers it with CTest in the project's test
# environment: offscreen platform, Basic controls style, GStreamer media back end,
# English UI, fixed time zone and a HOME of its own.
function(zelvar_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBRARIES})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    zelvar_set_test_environment(${T_NAME} ${T_ENVIRONMENT})
endfunction()

function(zelvar_set_test_environment test)
    set(home "${CMAKE_BINARY_DIR}/test-home/${test}")
    file(MAKE_DIRECTORY "${home}")
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Basic;QT_MEDIA_BACKEND=gstreamer;HOME=${home};LANGUAGE=en;LANG=C.UTF-8;TZ=Europe/Prague;ZELVAR_TEST_DATA=${CMAKE_SOURCE_DIR}/tests")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ZELVAR_SANITIZER_TEST_ENVIRONMENT} ${ARGN})
endfunction()
