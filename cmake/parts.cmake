# The parts of the build that need something beyond the compiler: each is
# built where what it needs is found, and left out otherwise with one line
# saying what is missing and which Debian package brings it.
#
#   kez_leave_out(<what> <missing> <package>)  notes a part left out
#   kez_check_parts()                          fails, where every part must
#                                              build, if any was left out
#
# The presets that run the whole test suite or make the Debian packages set
# KEZ_REQUIRE_EVERYTHING, so that a missing library cannot quietly leave
# tests or programs out there.
option(KEZ_REQUIRE_EVERYTHING "Fail to configure when any part cannot be built" OFF)
set_property(GLOBAL PROPERTY KEZ_LEFT_OUT "")

function(kez_leave_out what missing package)
  message(STATUS "Not building ${what}: ${missing} (Debian package ${package})")
  set_property(GLOBAL APPEND PROPERTY KEZ_LEFT_OUT "${package}")
endfunction()

function(kez_check_parts)
  get_property(packages GLOBAL PROPERTY KEZ_LEFT_OUT)
  if(packages AND KEZ_REQUIRE_EVERYTHING)
    list(REMOVE_DUPLICATES packages)
    list(JOIN packages " " packages)
    message(FATAL_ERROR "This preset builds every part, and some cannot be built here: "
                        "install ${packages} (scripts/setup.sh does), or configure with "
                        "-DKEZ_REQUIRE_EVERYTHING=OFF to build the rest")
  endif()
endfunction()
