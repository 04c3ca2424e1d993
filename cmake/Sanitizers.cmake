# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build; the fuzz targets add
# -fsanitize=fuzzer on top of these themselves.
if(ZELVAR_SANITIZE)
    set(zelvar_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${zelvar_sanitizers})
    add_link_options(${zelvar_sanitizers})
endif()

if(ZELVAR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZELVAR_FUZZ needs clang (libFuzzer)")
endif()

# Coverage instrumentation for libFuzzer in everything the fuzz targets link.
if(ZELVAR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
