# Desktop install and the Debian package: the programs in bin/, the freedesktop entry, the
# icon in the hicolor sizes (drawn at build time by keno-icon) and the AppStream metadata.
#   cmake --install build --prefix /usr/local      cpack --config build/CPackConfig.cmake -G DEB
include(GNUInstallDirs)

set(KENO_APP_ID org.kenogame.Keno)
set(KENO_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)

foreach(program keno keno-drive keno-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${KENO_DESKTOP_DIR}/${KENO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${KENO_DESKTOP_DIR}/${KENO_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${KENO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${KENO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(TARGET keno-icon)
  set(KENO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(KENO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
  set(KENO_ICON_FILES "")
  foreach(size ${KENO_ICON_SIZES})
    list(APPEND KENO_ICON_FILES ${KENO_ICON_DIR}/hicolor/${size}x${size}/apps/${KENO_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${KENO_ICON_FILES}
    COMMAND keno-icon ${KENO_ICON_DIR} ${KENO_APP_ID}
    DEPENDS keno-icon
    COMMENT "Drawing the application icon")
  add_custom_target(keno-icons ALL DEPENDS ${KENO_ICON_FILES})
  install(DIRECTORY ${KENO_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The package's dependencies are Debian's names for what the programs link with (objdump -p:
# SDL2, SDL2_ttf, SDL2_image for keno-drive's screenshots, SQLite) and the fonts the art draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keno)
set(CPACK_PACKAGE_VENDOR "The Keno developers")
set(CPACK_PACKAGE_CONTACT "The Keno developers <keno@kenogame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keno table played with virtual money")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)  # the build keeps its debug info; the package does not
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libsqlite3-0, fonts-dejavu-core")
include(CPack)

# The install into a temporary prefix, validated (desktop-file-utils, appstream; scripts/setup.sh).
if(KENO_BUILD_TESTS AND TARGET keno AND TARGET keno-icon)
  add_test(NAME desktop_install
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
      -DAPP_ID=${KENO_APP_ID} -P ${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake)
endif()
