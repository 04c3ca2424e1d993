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
        set(documents)
        foreach(source IN LISTS sources)
            if(source MATCHES "/\\.rcc/qmlcache/.+\\.cpp$" AND NOT source MATCHES "_qmlcache_loader\\.cpp$")
                list(APPEND documents ${source})
            endif()
        endforeach()
        if(NOT documents)
            continue()
        endif()
        # Only the documents: the module's own C++ is compiled file by file, as ever.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        set(index 0)
        foreach(document IN LISTS documents)
            math(EXPR unit "${index} / ${ZELVAR_QML_DOCUMENTS_PER_UNIT}")
            set_source_files_properties(${document} TARGET_DIRECTORY ${target}
                PROPERTIES UNITY_GROUP "qml_documents_${unit}")
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        zelvar_unite_qml_documents(${subdirectory})
    endforeach()
endfunction()
