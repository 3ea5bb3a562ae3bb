# Installing and packaging: what cmake --install and the Debian package put
# in place.
include(GNUInstallDirs)
install(TARGETS ohmara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(UNIX AND NOT APPLE)
    set(app_id org.ohmara.Ohmara)
    ohmara_xml_text(OHMARA_MAKER_URL_XML "${OHMARA_MAKER_URL}")
    ohmara_xml_text(OHMARA_SCREENSHOT_URL_XML "${OHMARA_SCREENSHOT_URL}")
    configure_file(resources/${app_id}.metainfo.xml.in
                   ${CMAKE_CURRENT_BINARY_DIR}/generated/${app_id}.metainfo.xml @ONLY)
    install(FILES resources/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/generated/${app_id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 32 48 64 128)
        install(FILES resources/icon${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${app_id}.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME ohmara)
set(CPACK_PACKAGE_VENDOR "Ohmara developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor colour code calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Ohmara reads the value of a four-band resistor from its colour bands.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${OHMARA_MAKER_URL}")
set(CPACK_PACKAGE_CONTACT "Ohmara developers <ohmara@${OHMARA_MAKER_HOST}>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-noto-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)

