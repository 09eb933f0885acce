# Debian's own compiler and linker flags, with every hardening feature, for
# the package. Included before any target is made: a folder's targets take
# the flags as they stand when the folder is added.
find_program(MUBRA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${MUBRA_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE MubraDebian${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${MubraDebianCPPFLAGS} ${MubraDebianCXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${MubraDebianLDFLAGS}")
