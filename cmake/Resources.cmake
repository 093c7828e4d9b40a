# What the programs find in share/velkora/, beside their bin/ folder.

set(VELKORA_SHARE_DIR "${PROJECT_BINARY_DIR}/share/velkora")

configure_file("${PROJECT_SOURCE_DIR}/resources/Product.ini" "${VELKORA_SHARE_DIR}/Product.ini" COPYONLY)

foreach(font IN ITEMS bravura petaluma petalumascript)
    set(package "${PROJECT_SOURCE_DIR}/node_modules/@vexflow-fonts/${font}")
    if(NOT EXISTS "${package}/${font}.otf")
        message(FATAL_ERROR "The font ${font} is missing. Run scripts/setup.")
    endif()
    configure_file("${package}/${font}.otf" "${VELKORA_SHARE_DIR}/Fonts/${font}.otf" COPYONLY)
    configure_file("${package}/LICENSE.txt" "${VELKORA_SHARE_DIR}/Fonts/${font}-LICENSE.txt" COPYONLY)
endforeach()

# Makes the language file, and <module>/TextIds.h for each module, from resources/texts/.
# Each argument is "module:dependency,dependency"; a module's header includes those of its dependencies.
function(velkora_texts)
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/texts/*.txt")
    set(language_file "${VELKORA_SHARE_DIR}/Language/English_US.lan")
    list(TRANSFORM ARGN REPLACE "^([a-z]+):.*" "${PROJECT_BINARY_DIR}/generated/\\1/TextIds.h" OUTPUT_VARIABLE headers)
    add_custom_command(OUTPUT "${language_file}" ${headers}
        COMMAND ${VELKORA_RUN_TOOL} $<TARGET_FILE:velkora-texts> "${PROJECT_SOURCE_DIR}/resources/texts" "${language_file}"
            "${PROJECT_BINARY_DIR}/generated" ${ARGN}
        DEPENDS velkora-texts ${sources}
        COMMENT "Compiling the texts")
    add_custom_target(texts DEPENDS "${language_file}")
endfunction()

# The program's own copy of the pages of the web site that it links to, for where no site is named.
file(GLOB_RECURSE site_pages CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/resources/site"
    "${PROJECT_SOURCE_DIR}/resources/site/*")
foreach(page IN LISTS site_pages)
    configure_file("${PROJECT_SOURCE_DIR}/resources/site/${page}" "${VELKORA_SHARE_DIR}/Site/${page}" COPYONLY)
endforeach()

# The report templates. The first start copies them into the data folder, where the user may change them.
file(GLOB report_templates CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/templates/*.html")
foreach(template IN LISTS report_templates)
    get_filename_component(name "${template}" NAME)
    configure_file("${template}" "${VELKORA_SHARE_DIR}/${name}" COPYONLY)
endforeach()
