# Writes the header that carries the commit id of the source tree. Run as a script at every
# build (cmake -DSOURCE_DIR=... -DINPUT=... -DOUTPUT=... -P CommitVersion.cmake); the header
# is rewritten only when the id changed, so an unchanged tree rebuilds nothing. Without git
# (a source archive) the id is 40 zeros.
execute_process(
    COMMAND git rev-parse HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE COMMIT_ID
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_result
    ERROR_QUIET)
if(NOT git_result EQUAL 0 OR NOT COMMIT_ID MATCHES "^[0-9a-f]+$")
    set(COMMIT_ID "0000000000000000000000000000000000000000")
endif()
string(LENGTH "${COMMIT_ID}" id_length)
if(NOT id_length EQUAL 40)
    set(COMMIT_ID "0000000000000000000000000000000000000000")
endif()
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
