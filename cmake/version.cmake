# The project's version and the date of its release, from the one place that
# holds them: the first entry of the upstream changelog, packaging/changelog,
# in Debian's changelog format. The CMake project, --version, the metainfo's
# release, the manual pages and the packages take them from here; the Debian
# changelog's first entry must be of the same upstream version.
#
#   kez_read_version(<changelog>)  sets KEZ_VERSION and KEZ_RELEASE_DATE
#                                  (YYYY-MM-DD) in the caller's scope
function(kez_read_version changelog)
  file(STRINGS "${changelog}" lines)
  set(version "")
  set(date "")
  foreach(line IN LISTS lines)
    if(version STREQUAL "" AND line MATCHES "^kez \\(([0-9]+(\\.[0-9]+)*)\\) ")
      set(version "${CMAKE_MATCH_1}")
    elseif(NOT version STREQUAL "" AND line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND KEZ_MONTHS "${CMAKE_MATCH_2}" month)
      if(month LESS 0)
        message(FATAL_ERROR "${changelog}: no such month in its first entry's date: '${line}'")
      endif()
      math(EXPR month "${month} + 1")
      if(month LESS 10)
        set(month "0${month}")
      endif()
      math(EXPR day "${day}")
      if(day LESS 10)
        set(day "0${day}")
      endif()
      set(date "${year}-${month}-${day}")
      break()
    endif()
  endforeach()
  if(version STREQUAL "" OR date STREQUAL "")
    message(FATAL_ERROR "${changelog}: its first entry gives no version 'kez (N.N)' and date")
  endif()
  set(KEZ_VERSION "${version}" PARENT_SCOPE)
  set(KEZ_RELEASE_DATE "${date}" PARENT_SCOPE)
endfunction()
set(KEZ_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

# The Debian revision of the packages, from the first entry of the Debian
# changelog, whose upstream version must be KEZ_VERSION (or it with a
# distribution's suffix, +dfsg or ~rc1): otherwise the two changelogs
# disagree, and configuring stops.
#
#   kez_read_debian_revision(<changelog>)  sets KEZ_DEBIAN_REVISION ("1")
function(kez_read_debian_revision changelog)
  file(STRINGS "${changelog}" first LIMIT_COUNT 1)
  if(NOT first MATCHES "^kez \\(([^ )]+)-([^- )]+)\\) ")
    message(FATAL_ERROR "${changelog}: its first line names no version 'kez (N.N-R)': '${first}'")
  endif()
  set(upstream "${CMAKE_MATCH_1}")
  set(revision "${CMAKE_MATCH_2}")
  string(REPLACE "." "\\." pattern "${KEZ_VERSION}")
  if(NOT upstream MATCHES "^${pattern}([+~].*)?$")
    message(FATAL_ERROR "${changelog} is at ${upstream}-${revision}, and packaging/changelog at "
                        "${KEZ_VERSION}: give the Debian changelog an entry for ${KEZ_VERSION}")
  endif()
  set(KEZ_DEBIAN_REVISION "${revision}" PARENT_SCOPE)
endfunction()
