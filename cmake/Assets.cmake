# How pictures, sounds and other assets get into "Resources.dat".
#
# Assets are built in groups. Each group has a folder and a pack of its own in assets/ of the build folder. Tests and
# developer programs load the packs, so a module's tests never wait for a generator that links a later module.

set(VELKORA_ASSETS_DIR "${PROJECT_BINARY_DIR}/assets")
set(VELKORA_ASSET_LIST "Bin/AllOS/Assets/AssetsFilelist.txt")

# Packs a group once the files that follow have been made.
function(_velkora_asset_group module group)
    set(folder "${VELKORA_ASSETS_DIR}/${group}")
    add_custom_command(OUTPUT "${folder}.dat"
        COMMAND ${VELKORA_RUN_TOOL} $<TARGET_FILE:velkora-pack> "${folder}.dat" "${folder}"
        DEPENDS velkora-pack "${folder}/${VELKORA_ASSET_LIST}" ${ARGN}
        COMMENT "Packing the assets of ${group}")
    add_custom_target(${group}-assets DEPENDS "${folder}.dat")
    add_dependencies(${module}-resources ${group}-assets)
    set_property(GLOBAL APPEND PROPERTY VELKORA_ASSET_GROUPS ${group})
endfunction()

# resources/art/<module>/ becomes the group <module>.
function(velkora_module_art module)
    set(art "${PROJECT_SOURCE_DIR}/resources/art/${module}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${art}/*")
    if(NOT sources)
        return()
    endif()
    set(folder "${VELKORA_ASSETS_DIR}/${module}")
    add_custom_command(OUTPUT "${folder}/${VELKORA_ASSET_LIST}"
        COMMAND ${VELKORA_RUN_TOOL} $<TARGET_FILE:velkora-art> "${art}" "${folder}" "${folder}/${VELKORA_ASSET_LIST}"
        DEPENDS velkora-art ${sources}
        COMMENT "Drawing the art of ${module}")
    _velkora_asset_group(${module} ${module})
endfunction()

# velkora_generated_assets(<module> <group> GENERATOR <target> [ARGUMENTS <argument>...] FILES <file>...
#                          [DEPENDS <source>...])
#
# Runs the generator in the group's folder, where it writes the files. A file's name without its extension is its id.
function(velkora_generated_assets module group)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "GENERATOR" "ARGUMENTS;FILES;DEPENDS")
    set(folder "${VELKORA_ASSETS_DIR}/${group}")
    list(TRANSFORM arg_FILES REPLACE "^(.+)\\.[^.]+$" "M,\\1,\\0\n" OUTPUT_VARIABLE lines)
    string(JOIN "" lines ${lines})
    file(CONFIGURE OUTPUT "${folder}/${VELKORA_ASSET_LIST}" CONTENT "${lines}")

    list(TRANSFORM arg_FILES PREPEND "${folder}/" OUTPUT_VARIABLE files)
    add_custom_command(OUTPUT ${files}
        COMMAND ${VELKORA_RUN_TOOL} $<TARGET_FILE:${arg_GENERATOR}> ${arg_ARGUMENTS}
        WORKING_DIRECTORY "${folder}"
        DEPENDS ${arg_GENERATOR} ${arg_DEPENDS}
        COMMENT "Generating the assets of ${group}")
    _velkora_asset_group(${module} ${group} ${files})
endfunction()

# Packs all groups into "Resources.dat", for the module that loads it. To be called when every group is known.
function(velkora_resources_file module)
    get_property(groups GLOBAL PROPERTY VELKORA_ASSET_GROUPS)
    list(TRANSFORM groups PREPEND "${VELKORA_ASSETS_DIR}/" OUTPUT_VARIABLE folders)
    list(TRANSFORM folders APPEND .dat OUTPUT_VARIABLE packs)
    list(TRANSFORM groups APPEND -assets OUTPUT_VARIABLE targets)
    add_custom_command(OUTPUT "${VELKORA_SHARE_DIR}/Resources.dat"
        COMMAND ${VELKORA_RUN_TOOL} $<TARGET_FILE:velkora-pack> "${VELKORA_SHARE_DIR}/Resources.dat" ${folders}
        DEPENDS velkora-pack ${targets} ${packs}
        COMMENT "Packing Resources.dat")
    add_custom_target(resources-file DEPENDS "${VELKORA_SHARE_DIR}/Resources.dat")
    add_dependencies(${module}-resources resources-file)
endfunction()
