# Run by cpack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS):
# for the Debian package, the files Debian's policy asks of every package
# (the copyright file, a changelog, manual pages compressed), and no
# package at all without dpkg-shlibdeps, whose versioned dependencies keep
# a package built on a newer Debian from installing where its libraries are
# too old.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# CPackDeb quietly leaves the library dependencies out when either tool is
# missing; a package without them installs anywhere and then fails to start.
foreach(tool dpkg-shlibdeps file)
  # Looked for on the PATH alone, as CPackDeb itself runs them.
  find_program(FENQ_TOOL_${tool} ${tool} NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH NO_CMAKE_SYSTEM_PATH)
  if(NOT FENQ_TOOL_${tool})
    message(FATAL_ERROR "${tool} is missing, and without it the package would not name the versions of the "
                        "libraries it needs: install dpkg-dev and file (scripts/install-deps package)")
  endif()
endforeach()

set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

# gzip -9n: best compression, and no name or time stamp in the header, so
# the same tree always gives the same bytes.
function(fenq_gzip file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(GLOB pages ${root}/share/man/man*/*)
foreach(page ${pages})
  if(NOT page MATCHES "\\.gz$")
    fenq_gzip(${page})
  endif()
endforeach()

configure_file(${CPACK_FENQ_DEBIAN_DIR}/copyright ${doc}/copyright COPYONLY)
# A package without a Debian source package of its own is native: its
# changelog is changelog.gz, in Debian's changelog format.
file(WRITE ${doc}/changelog
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * FENQ Trivia ${CPACK_PACKAGE_VERSION}.\n\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${CPACK_FENQ_RELEASE_DATE}\n")
fenq_gzip(${doc}/changelog)
# Files and folders as Debian wants them, whatever the umask of the build.
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(path ${staged})
  if(IS_DIRECTORY ${path} OR path MATCHES "/bin/[^/]+$" OR path MATCHES "\\.sh$")
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
         WORLD_EXECUTE)
  else()
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
