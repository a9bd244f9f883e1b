# Debian packages (make package): `zorvat`, the game with its desktop entry, icons, metainfo
# and manual page; `zorvat-leaderboard-server`, the server with its systemd service and manual
# page. Dependencies come from the linked shared libraries (dpkg-shlibdeps).
include(GNUInstallDirs)

file(STRINGS ${CMAKE_SOURCE_DIR}/game/core/ZorBuildSetting.h _version_line
     REGEX "kVersion = \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" ZORVAT_VERSION "${_version_line}")
set(ZORVAT_WEB_PAGE "https://www.zorvat.example/" CACHE STRING "The game's web page")
set(ZORVAT_APPSTREAM_ID "org.zorvat.Zorvat")

# The icon, drawn by the game's own painter at the hicolor sizes.
add_executable(zorvat-icon tools/icon/IconMain.cpp)
target_link_libraries(zorvat-icon PRIVATE zorgame PkgConfig::SDL2_EXTRA)
set(ZORVAT_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_icons)
foreach(size ${ZORVAT_ICON_SIZES})
    set(_png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/zorvat.png)
    add_custom_command(OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
        COMMAND zorvat-icon ${size} ${_png}
        DEPENDS zorvat-icon VERBATIM)
    list(APPEND _icons ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT game OPTIONAL)
endforeach()

# Manual pages made from each program's --help, so a new option cannot go undocumented.
find_program(HELP2MAN help2man)
set(_mans)
if(HELP2MAN)
    set(_game_man ${CMAKE_BINARY_DIR}/packaging/zorvat.6)
    add_custom_command(OUTPUT ${_game_man}.gz
        COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${ZORVAT_VERSION}
                --name=an\ elemental\ tower-defence\ game --output=${_game_man} $<TARGET_FILE:zorvat>
        COMMAND gzip -n -9 -f ${_game_man}
        DEPENDS zorvat VERBATIM)
    set(_server_man ${CMAKE_BINARY_DIR}/packaging/zorvat-leaderboard-server.1)
    add_custom_command(OUTPUT ${_server_man}.gz
        COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${ZORVAT_VERSION}
                --name=the\ Zorvat\ online\ leaderboard\ server --output=${_server_man}
                $<TARGET_FILE:leaderboard-server>
        COMMAND sed -i "s/leaderboard-server/zorvat-leaderboard-server/g;s/zorvat-zorvat-/zorvat-/g;s/LEADERBOARD-SERVER/ZORVAT-LEADERBOARD-SERVER/g" ${_server_man}
        COMMAND gzip -n -9 -f ${_server_man}
        DEPENDS leaderboard-server VERBATIM)
    list(APPEND _mans ${_game_man}.gz ${_server_man}.gz)
    install(FILES ${_game_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game OPTIONAL)
    install(FILES ${_server_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server
            OPTIONAL)
endif()

foreach(pkg zorvat zorvat-leaderboard-server)
    set(PKG ${pkg})
    configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/${pkg}/changelog @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${pkg}/changelog.gz
        COMMAND gzip -n -9 -k -f ${CMAKE_BINARY_DIR}/packaging/${pkg}/changelog
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/${pkg}/changelog VERBATIM)
    list(APPEND _mans ${CMAKE_BINARY_DIR}/packaging/${pkg}/changelog.gz)
endforeach()
# Made with every normal build; sanitized and fuzzing builds leave them to `make package`.
if(ZORVAT_SANITIZE OR ZORVAT_FUZZ)
    add_custom_target(zorvat-package-files DEPENDS ${_icons} ${_mans})
else()
    add_custom_target(zorvat-package-files ALL DEPENDS ${_icons} ${_mans})
endif()

configure_file(packaging/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZORVAT_APPSTREAM_ID}.metainfo.xml @ONLY)

# The game.
# Games go to games/ (/usr/games in the package); the game finds its assets from there.
install(TARGETS zorvat RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvat/assets COMPONENT game)
install(FILES packaging/zorvat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZORVAT_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvat COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/zorvat/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvat COMPONENT game OPTIONAL)

# The server, installed under a name of its own.
install(TARGETS leaderboard-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(CODE "file(RENAME \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/leaderboard-server\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorvat-leaderboard-server\")"
        COMPONENT server)
install(FILES packaging/server/zorvat-leaderboard-server.service
        DESTINATION lib/systemd/system COMPONENT server)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvat-leaderboard-server
        COMPONENT server)
install(FILES ${CMAKE_BINARY_DIR}/packaging/zorvat-leaderboard-server/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvat-leaderboard-server COMPONENT server OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvat)
set(CPACK_PACKAGE_VERSION ${ZORVAT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zorvat developers")
set(CPACK_PACKAGE_CONTACT "The Zorvat developers <developers@zorvat.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORVAT_WEB_PAGE})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME zorvat)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# libcurl4, SDL2 and SDL2_mixer, _ttf and _image by name: the game opens them at run time (for
# the online leaderboards, the window, the sound device, text and pictures), so the
# shared-library scan does not see them. SDL2 from 2.0.18, the first with SDL_RenderGeometry.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "fonts-dejavu-core, libcurl4, libsdl2-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0")
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "elemental tower-defence game\nWaves of creeps walk a looping path past your towers; build, upgrade and\ncombine towers of six elements into 44 types, on five maps, in two modes and\nfive difficulties, with element bosses, achievements and online high scores.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME zorvat-leaderboard-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "online leaderboard server for the Zorvat game\nReceives the results that Zorvat players submit and serves the Classic and\nExpress top lists, over HTTP or HTTPS, storing them in SQLite or PostgreSQL.\nRuns as a systemd service under its own system user.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/server/postinst ${CMAKE_SOURCE_DIR}/packaging/server/prerm
    ${CMAKE_SOURCE_DIR}/packaging/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
