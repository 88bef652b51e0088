# The Debian package: `make package` (cpack -G DEB in the build folder) writes
# spade-table_<version>_<arch>.deb from the same install rules as `make install`, under
# /usr: the game and its tools in /usr/games, the copyright file and changelog in
# /usr/share/doc/spade-table. Its dependencies come from the shared libraries the programs
# link (dpkg-shlibdeps), plus the font the game finds through fontconfig at run time. The
# package holds no maintainer scripts: the icon and menu caches refresh through the
# triggers of the packages that own them, and the player's data in the home folder is
# never the package's, so removing or purging it leaves that data where it is.
# CPack rather than a debian/ source package: the one CMake build makes both `make install`
# and the package from the same install rules, with no second build system to keep in step;
# a distribution that packages the game writes its own debian/ around `cmake --install`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spade-table)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Spade Table authors")
set(CPACK_PACKAGE_CONTACT "The Spade Table authors <authors@spade-table.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spades card game against three computer players")
# Lines of at most 79 characters, as dpkg shows them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player Spades game: you and three computer seats, in partnerships\n\
or every seat for itself, with bidding (1 to 13 or Nil), spades as trumps,\n\
the spades-broken rule and scoring to a target. Three bot difficulties,\n\
statistics, levels, daily goals and badges, all kept in the player's own\n\
data folder.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPADES_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
