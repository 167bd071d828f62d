# CPack: `cpack -G DEB` and `cpack -G TGZ` in the build folder make a Debian
# package and a tarball of what FenqInstall.cmake installs.
set(CPACK_PACKAGE_NAME fenq)
set(CPACK_PACKAGE_VENDOR "The FENQ Trivia developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed multiple-choice trivia door for BBS systems")
set(CPACK_PACKAGE_DESCRIPTION
    "FENQ Trivia is a BBS door: the BBS starts fenqtrv for one caller, who plays
timed multiple-choice questions and is ranked in the node's shared top-ten
table. The package holds the door, the set-up utility fenqcfg, the node
generator fenqnode, the question tool fenqquest (which also imports Open
Trivia DB JSON and CSV), sample questions and a sample door folder.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # fenq_1.0.0_amd64.deb
# A placeholder address: a build that is published names a real one
# (cmake -DFENQ_PACKAGE_MAINTAINER="Name <address>").
set(FENQ_PACKAGE_MAINTAINER "The FENQ Trivia developers <fenq-trivia@example.org>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FENQ_PACKAGE_MAINTAINER})
# BBS doors go with the modem-era communication programs. Debian's games
# section is for programs in /usr/games, and a door's hosts start it from
# /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) reads the libraries the programs really link and
# names each with the least version the build needs: libc6 and the C++
# runtime. A package is never made without it (cmake/FenqDebianFiles.cmake
# stops cpack), as an unversioned list lets a package built on a newer
# Debian install on an older one whose C++ runtime it cannot run on.
# The consoles of fenqtrv and fenqcfg draw with the terminal's terminfo
# strings from libtinfo, which they load with dlopen() only once a console
# is there (platform/console/curses_library.h): no link names it, so the
# package does. Every entry point used is in ncurses 6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtinfo6 (>= 6)")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(FENQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT FENQ_DPKG_SHLIBDEPS)
  message(STATUS "dpkg-shlibdeps not found: cpack -G DEB will refuse to make the package (install dpkg-dev)")
endif()
# Copyright, changelog and compressed manual pages, as Debian's policy asks.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/FenqDebianFiles.cmake)
set(CPACK_FENQ_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
set(CPACK_FENQ_RELEASE_DATE "Thu, 24 Dec 2026 12:00:00 +0000")

include(CPack)
