# What `cmake --install` puts on a machine, and the Debian package that `cpack` makes of it.
#
# The programs look for their data in ../share/velkora/ beside their own folder, so the two folders keep these names
# whatever the prefix.

install(TARGETS velkora velkora-server RUNTIME DESTINATION bin)
install(DIRECTORY "${VELKORA_SHARE_DIR}/" DESTINATION share/velkora)
install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/velkora.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/velkora.svg" DESTINATION share/icons/hicolor/scalable/apps)
install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/copyright" DESTINATION share/doc/velkora)
install(FILES "${PROJECT_SOURCE_DIR}/docs/cloud.md" DESTINATION share/doc/velkora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkora)
set(CPACK_PACKAGE_VENDOR "The Velkora developers")
set(CPACK_PACKAGE_CONTACT "The Velkora developers <velkora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ear training and music theory tutor")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Fourteen kinds of exercise on intervals, chords, scales, progressions, rhythm, melody and sight singing, "
    "answered on screen, by MIDI or by microphone, with courses, lessons and results. Teachers write courses, keep a "
    "library of chords, scales and scores, and share them with a class through velkora-server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the sound bank and the interface font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm, fonts-roboto-unhinted")
include(CPack)
