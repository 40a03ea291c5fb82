# The Debian changelog and the metainfo's newest release state the version again
# for their own tools; the build refuses to start when either has fallen behind.
file(STRINGS debian/changelog changelog_head LIMIT_COUNT 1)
file(STRINGS packaging/io.github.quellbrand.Quellbrand.metainfo.xml newest_release
     REGEX "<release version=" LIMIT_COUNT 1)
foreach(stated IN ITEMS "${changelog_head}" "${newest_release}")
  if(NOT stated MATCHES "[(\"]${PROJECT_VERSION}[)\"]")
    message(FATAL_ERROR "version ${PROJECT_VERSION} of CMakeLists.txt is not the one stated in: ${stated}")
  endif()
endforeach()
