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
# The Qt headers of every module's units, and of the little files generated for its plugin, are
# read once, into a header precompiled for all modules (see _zelvar_qml_header_donors).
# Call once every target exists: zelvar_unite_qml_documents(${CMAKE_SOURCE_DIR})
set(ZELVAR_QML_DOCUMENTS_PER_UNIT 8)
function(zelvar_unite_qml_documents directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(NOT uri)
            continue()
        endif()
        # Made with the first module: a build without the interface has no Qt Quick.
        if(NOT TARGET zelvar_qml_module_headers)
            _zelvar_qml_header_donors()
        endif()
        target_precompile_headers(${target} REUSE_FROM zelvar_qml_module_headers)
        if(TARGET ${target}_qmlcache)
            target_precompile_headers(${target}_qmlcache REUSE_FROM zelvar_qml_module_headers)
        endif()
        get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
        foreach(plugin_part IN ITEMS ${plugin} ${plugin}_init)
            if(TARGET ${plugin_part})
                target_precompile_headers(${plugin_part} REUSE_FROM zelvar_qml_plugin_headers)
            endif()
        endforeach()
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

# The two precompiled headers that the QML modules' targets read their Qt headers from: one for a
# module's own units and their loader, one for its plugin and the plugin's import. Each of these is
# a few lines over the same Qt headers, which took most of its time: on one quiet core, eight
# documents 3.8 s, 2.2 s over the precompiled header; the loader 2.9 s, 1.4 s; the plugin's import
# 2.5 s, 0.6 s. GCC refuses a header precompiled with a macro that the unit lacks (-Winvalid-pch, an
# error in CI's build) and takes one precompiled without a macro that the unit adds where no header
# in it names that macro: each donor has the macros that all its users have, and no more (the
# modules that link more of Qt add theirs).
function(_zelvar_qml_header_donors)
    set(empty "${CMAKE_BINARY_DIR}/zelvar_header_donor.cpp")
    file(CONFIGURE OUTPUT "${empty}" CONTENT "")
    add_library(zelvar_qml_module_headers OBJECT "${empty}")
    target_link_libraries(zelvar_qml_module_headers PRIVATE Qt6::Quick)
    target_precompile_headers(zelvar_qml_module_headers PRIVATE
        <QtQml/qqmlprivate.h> <QtQml/qqmlengine.h> <QtQml/qqmlcomponent.h> <QtQml/qqml.h>
        <QtQml/qqmlmoduleregistration.h> <QtQuick/qquickitem.h> <cmath> <limits>)
    add_library(zelvar_qml_plugin_headers OBJECT "${empty}")
    target_link_libraries(zelvar_qml_plugin_headers PRIVATE Qt6::Qml)
    target_compile_definitions(zelvar_qml_plugin_headers PRIVATE QT_PLUGIN QT_STATICPLUGIN QT_DEPRECATED_WARNINGS)
    target_precompile_headers(zelvar_qml_plugin_headers PRIVATE <QtPlugin> <QtQml/qqmlextensionplugin.h>)
    set_target_properties(zelvar_qml_module_headers zelvar_qml_plugin_headers PROPERTIES
        POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
endfunction()
