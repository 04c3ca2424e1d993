# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build; the fuzz targets add
# -fsanitize=fuzzer on top of these themselves.
if(ZELVAR_SANITIZE)
    set(zelvar_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${zelvar_sanitizers})
    add_link_options(${zelvar_sanitizers})
endif()

# ThreadSanitizer, alone: it cannot share a process with AddressSanitizer. Every test of such a
# build reads the suppressions of what Qt hands between threads out of its sight, and fails on
# any other report.
if(ZELVAR_SANITIZE_THREAD)
    if(ZELVAR_SANITIZE OR ZELVAR_FUZZ)
        message(FATAL_ERROR "ZELVAR_SANITIZE_THREAD cannot be combined with ZELVAR_SANITIZE or ZELVAR_FUZZ")
    endif()
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZELVAR_SANITIZE_THREAD needs clang")
    endif()
    set(zelvar_sanitizers -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${zelvar_sanitizers})
    add_link_options(${zelvar_sanitizers})
    set(ZELVAR_SANITIZER_TEST_ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-suppressions.txt:halt_on_error=1:second_deadlock_stack=1:history_size=4")
endif()

if(ZELVAR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZELVAR_FUZZ needs clang (libFuzzer)")
endif()

# Coverage instrumentation for libFuzzer in everything the fuzz targets link.
if(ZELVAR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
