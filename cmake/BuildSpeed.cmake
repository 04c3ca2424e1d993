# What keeps a clean build of the many QML modules and test executables short (CI builds
# everything twice on two cores).

# Line tables are what a backtrace, a sanitizer's report and a profile need; the full debug
# information of variables and types cost a fifth of every compile. A debugger's build asks for it.
option(ZELVAR_FULL_DEBUG_INFO "Full debug information (variables and types), not line tables alone" OFF)
if(NOT ZELVAR_FULL_DEBUG_INFO)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()

# A library's or program's C++ files are compiled a few to a unit: most of a file's compile time
# is the Qt headers that every file includes.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# GCC takes a file that a unit includes for a header, and a type of its anonymous namespace that a
# lambda of a class captures for one that other files would see differently.
add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)

# Every test executable links all the static QML plugins it needs; mold links them several
# times faster than the default linker.
find_program(ZELVAR_MOLD mold)
if(ZELVAR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# qmlcachegen turns each QML document into C++ that includes the same Qt headers, which take
# four fifths of its compile time (2.0 of 2.5 s here): a module's documents are compiled a few
# to a unit. Each document's code stands in a namespace of its own, so that they never clash.
# The module's own C++ files and its generated type registration, which includes the headers of
# them all, are compiled a few to a unit of their own (twelve window files took 61 s one by one).
# Call once every target exists: zelvar_unite_qml_documents(${CMAKE_SOURCE_DIR})
set(ZELVAR_QML_DOCUMENTS_PER_UNIT 8)
function(zelvar_unite_qml_documents directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(NOT uri)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(documents)
        set(code)
        foreach(source IN LISTS sources)
            # A property is set from here for the path as the target's folder names it. Generated
            # files are told by their folder, not by a pattern: a folder's name may hold + or (.
            set(generated TRUE)
            if(NOT source MATCHES "^\\$<")
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
                cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE generated)
            endif()
            if(source MATCHES "/\\.rcc/qmlcache/.+\\.cpp$" AND NOT source MATCHES "_qmlcache_loader\\.cpp$")
                list(APPEND documents ${source})
            elseif(source MATCHES "_qmltyperegistrations\\.cpp$" OR (source MATCHES "\\.cpp$" AND NOT generated))
                list(APPEND code ${source})
            endif()
        endforeach()
        if(NOT documents AND NOT code)
            continue()
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        _zelvar_group_sources(${target} qml_documents ${documents})
        _zelvar_group_sources(${target} code ${code})
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        zelvar_unite_qml_documents(${subdirectory})
    endforeach()
endfunction()

# Puts the sources of a target into units of ZELVAR_QML_DOCUMENTS_PER_UNIT, named NAME_0 and on:
# _zelvar_group_sources(target name source...)
function(_zelvar_group_sources target name)
    set(index 0)
    foreach(source IN LISTS ARGN)
        math(EXPR unit "${index} / ${ZELVAR_QML_DOCUMENTS_PER_UNIT}")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${name}_${unit}")
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()
