# SPDX-License-Identifier: MIT
# Installing and packaging: what cmake --install and the Debian package put
# in place. The sources of the package's own files are in packaging/.
include(GNUInstallDirs)
install(TARGETS ohmara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripping (cpack, cmake --install --strip) drops the compiler's .comment
# and the old .note sections too, as Debian's own packaging does: no
# debugger or loader reads them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ohmara\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# The photo reader's size and checksum as installed (stripping changed
# them), for the program to compare before it loads the module.
if(TARGET ohmara_photoreader)
    install(CODE "
        set(module \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OHMARA_PHOTO_PLUGIN_INSTALL_DIR}/$<TARGET_FILE_NAME:ohmara_photoreader>\")
        file(SIZE \"\${module}\" size)
        file(SHA256 \"\${module}\" sum)
        file(WRITE \"\${module}.sha256\" \"\${size} \${sum}\\n\")")
endif()

# AppStream accepts only a lower-case scheme; the settings may have any case.
foreach(setting OHMARA_MAKER_URL OHMARA_SCREENSHOT_URL)
    string(REGEX MATCH "^[A-Za-z]+" scheme "${${setting}}")
    string(LENGTH "${scheme}" length)
    string(SUBSTRING "${${setting}}" ${length} -1 rest)
    string(TOLOWER "${scheme}" scheme)
    set(packaged_${setting} "${scheme}${rest}")
endforeach()

# The package's maintainer address must be plain ASCII: the maker's host
# serves when it is (punycode included), a fixed address otherwise.
if(OHMARA_MAKER_HOST MATCHES "^[A-Za-z0-9.-]+$")
    string(TOLOWER "ohmara@${OHMARA_MAKER_HOST}" contact_address)
else()
    set(contact_address "ohmara@example.com")
endif()
set(CPACK_PACKAGE_CONTACT "Ohmara developers <${contact_address}>")

if(UNIX AND NOT APPLE)
    set(app_id org.ohmara.Ohmara)
    ohmara_xml_text(OHMARA_MAKER_URL_XML "${packaged_OHMARA_MAKER_URL}")
    ohmara_xml_text(OHMARA_SCREENSHOT_URL_XML "${packaged_OHMARA_SCREENSHOT_URL}")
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

    # The copyright file in Debian's machine-readable form, its licence text
    # taken from LICENSE so that the two cannot drift apart.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
    string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" found "${license}")
    set(ohmara_copyright "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n+" "" license "${license}")
    string(STRIP "${license}" license)
    string(REPLACE "\n\n" "\n.\n" license "${license}")
    string(REPLACE "\n" "\n " ohmara_license_text " ${license}")
    set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
    configure_file(packaging/copyright.in ${doc_dir}/copyright @ONLY)

    # The changelog must describe the version being packaged.
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
    if(NOT changelog_head MATCHES "^ohmara \\(${PROJECT_VERSION}\\) ")
        message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\": "
                            "add an entry for version ${PROJECT_VERSION} at its top.")
    endif()

    # Compressed the way Debian wants them: best ratio, no name or time stamp.
    set(compressed ${doc_dir}/changelog.gz ${doc_dir}/ohmara.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
                                         ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ohmara.1 ${doc_dir}
        COMMAND gzip -9nf ${doc_dir}/changelog ${doc_dir}/ohmara.1
        DEPENDS packaging/changelog packaging/ohmara.1
        COMMENT "Compressing the changelog and the manual page"
        VERBATIM)
    add_custom_target(ohmara_docs ALL DEPENDS ${compressed})
    install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ohmara)
    install(FILES ${doc_dir}/ohmara.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME ohmara)
set(CPACK_PACKAGE_VENDOR "Ohmara developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor colour code calculator")
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             LICENSE packaging/changelog packaging/description)
set(CPACK_PACKAGE_HOMEPAGE_URL "${packaged_OHMARA_MAKER_URL}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the fonts, Qt's own texts in Persian (the
# file dialog's and message boxes' buttons), and Qt's WebP and TIFF decoders
# for photos.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-noto-core, fonts-noto-ui-core, fonts-farsiweb, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
