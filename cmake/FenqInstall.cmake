# Where `cmake --install` puts the programs, the door's files, the manual
# pages and the documentation (GNU layout under the prefix):
#   bin/                     fenqtrv fenqcfg fenqnode fenqquest
#   share/fenq/              FTRV1.DAT, its text source, the start script,
#                            sample/ (a door configuration and a DOOR.SYS),
#                            systemd/ (units for a bare telnet port)
#   share/man/man6/          fenqtrv.6 (the door is a game a caller plays)
#   share/man/man1/          fenqcfg.1 fenqnode.1 fenqquest.1 (the sysop's tools)
#   share/doc/fenq/          README.md, LICENSE and the pictures
include(GNUInstallDirs)

if(FENQ_PICTURES)
  install(CODE "message(FATAL_ERROR \"A build for pictures (FENQ_PICTURES) has a clock that is not the real one: \"
                \"install a build without it\")")
endif()

set(FENQ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/fenq)

install(TARGETS fenqtrv fenqcfg fenqnode fenqquest RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/FTRV1.DAT ${PROJECT_SOURCE_DIR}/data/questions.txt DESTINATION ${FENQ_DATA_DIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/node/fenqtrv.sh DESTINATION ${FENQ_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sample-door/ DESTINATION ${FENQ_DATA_DIR}/sample)
# Samples for /etc/systemd/system, not enabled by anything: a listener on a
# TCP port is the sysop's choice.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/systemd/ DESTINATION ${FENQ_DATA_DIR}/systemd)

# The manual pages carry the project's version: they are filled in here.
file(GLOB FENQ_MAN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.in)
set(FENQ_MAN_PAGES "")
foreach(source ${FENQ_MAN_SOURCES})
  get_filename_component(page ${source} NAME_WLE)  # fenqtrv.6
  string(REGEX REPLACE ".*\\." "" section ${page})
  configure_file(${source} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND FENQ_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB FENQ_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${FENQ_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
