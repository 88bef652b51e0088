# The Debian package: `make package` (cpack -G DEB in the build folder) writes
# spade-table_<version>_<arch>.deb from the same install rules as `make install`, under
# /usr. Its dependencies come from the shared libraries the programs link
# (dpkg-shlibdeps), plus the font the game finds through fontconfig at run time. The
# package holds no maintainer scripts: the icon and menu caches refresh through the
# triggers of the packages that own them, and the player's data in the home folder is
# never the package's, so removing or purging it leaves that data where it is.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spade-table)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Spade Table")
set(CPACK_PACKAGE_CONTACT "Spade Table developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spades card game against three computer players")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player Spades game: you and three computer seats, in partnerships or every\n\
seat for itself, with bidding (1 to 13 or Nil), spades as trumps, the spades-broken rule\n\
and scoring to a target. Two bot difficulties, statistics, levels, daily goals and badges,\n\
all kept in the player's own data folder.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
