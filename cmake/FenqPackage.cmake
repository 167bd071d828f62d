# CPack: `cpack -G DEB` and `cpack -G TGZ` in the build folder make a Debian
# package and a tarball of what FenqInstall.cmake installs.
set(CPACK_PACKAGE_NAME fenq)
set(CPACK_PACKAGE_VENDOR "The FENQ Trivia developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FENQ Trivia: a timed multiple-choice trivia door for BBS systems")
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The FENQ Trivia developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (dpkg-dev) reads the libraries the programs really link:
# libc6, libncursesw6, libtinfo6 and the C++ runtime, with their least
# versions. Without it the same list is given by hand.
find_program(FENQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FENQ_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libncursesw6, libtinfo6, libstdc++6, libgcc-s1")
endif()

include(CPack)
