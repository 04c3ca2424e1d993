# The layers of the source tree, lowest first. A target or a C++ file of a layer uses only layers
# of a lower rank; a QML document of the component library imports no module of the application.
# A use that points up, or sideways to another layer of the same rank, fails the configure step.
#
#   rank 0: isobmff, timeline, platform, properties, qt/qml/QtQuick (nothing of ours)
#   rank 1: videoparser, qt/qml/Orvane (the component library)
#   rank 2: player
#   rank 3: qt/qml/vestiq (the application's screens)
#   rank 4: app
#
# Call once every target exists: zelvar_check_layers()
set(ZELVAR_LAYERS
    isobmff 0 timeline 0 platform 0 properties 0 qt/qml/QtQuick 0
    videoparser 1 qt/qml/Orvane 1
    player 2
    qt/qml/vestiq 3
    app 4)

# The layer folder that holds `path` (a folder or file of the source tree), or "" outside them.
function(zelvar_layer_of path out)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    set(found "")
    set(layers ${ZELVAR_LAYERS})
    while(layers)
        list(POP_FRONT layers folder rank)
        if(relative STREQUAL folder OR relative MATCHES "^${folder}/")
            set(found ${folder})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zelvar_layer_rank folder out)
    list(FIND ZELVAR_LAYERS ${folder} index)
    math(EXPR index "${index} + 1")
    list(GET ZELVAR_LAYERS ${index} rank)
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Fails when `user` (a layer folder) may not use `used`; `what` says where the use stands.
function(zelvar_check_use user used what)
    if(used STREQUAL "" OR used STREQUAL user)
        return()
    endif()
    zelvar_layer_rank(${user} user_rank)
    zelvar_layer_rank(${used} used_rank)
    if(NOT used_rank LESS user_rank)
        message(FATAL_ERROR "${what}: ${user} (layer ${user_rank}) uses ${used} (layer ${used_rank}); "
            "a layer uses only the layers below it (cmake/Layers.cmake)")
    endif()
endfunction()

function(zelvar_targets_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        zelvar_targets_below(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zelvar_check_layers)
    zelvar_targets_below(${PROJECT_SOURCE_DIR} targets)
    # Which layer made each target.
    foreach(target IN LISTS targets)
        get_target_property(source_dir ${target} SOURCE_DIR)
        zelvar_layer_of(${source_dir} layer)
        set(layer_of_${target} "${layer}")
    endforeach()
    foreach(target IN LISTS targets)
        if("${layer_of_${target}}" STREQUAL "")
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
        get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface_links)
            # Generator expressions wrap the names of targets linked only in some configurations.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
            if(link AND DEFINED layer_of_${link})
                zelvar_check_use("${layer_of_${target}}" "${layer_of_${link}}" "target ${target} links ${link}")
            endif()
        endforeach()
    endforeach()

    # The C++ files' includes of another layer, by the folder they name.
    set(layers ${ZELVAR_LAYERS})
    while(layers)
        list(POP_FRONT layers folder rank)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        foreach(source IN LISTS sources)
            zelvar_layer_of(${source} user)
            file(STRINGS ${source} includes REGEX "^#include [<\"][a-z]+/")
            foreach(include IN LISTS includes)
                string(REGEX REPLACE "^#include [<\"]([a-z]+)/.*" "\\1" named "${include}")
                # A file's own subfolder ("platform/…" in app/) is not the layer of that name.
                string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" path "${include}")
                get_filename_component(source_folder ${source} DIRECTORY)
                if(EXISTS ${source_folder}/${path})
                    continue()
                endif()
                zelvar_layer_of(${PROJECT_SOURCE_DIR}/${named} used)
                file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
                zelvar_check_use("${user}" "${used}" "${shown} includes ${path}")
            endforeach()
        endforeach()
    endwhile()

    # The component library's documents import none of the application's modules.
    file(GLOB_RECURSE documents CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qt/qml/Orvane/*.qml)
    foreach(document IN LISTS documents)
        file(STRINGS ${document} imports REGEX "^import vestiq")
        if(imports)
            file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${document})
            message(FATAL_ERROR "${shown} imports the application's module; the component library "
                "uses only the layers below it (cmake/Layers.cmake)")
        endif()
    endforeach()
endfunction()
