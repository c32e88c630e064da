# Dumps the host's class-data archive: cmake -DJAVA=... -DCLASS_LIST=... -DJAR=... -DARCHIVE=...
# -P DumpClassArchive.cmake. A JDK that cannot dump leaves no archive, and the host's JVM then
# starts from the JDK's own one: a warning here, never a failed build.
file(REMOVE "${ARCHIVE}")
if(NOT EXISTS "${JAVA}")
  message(WARNING "host: no class archive: ${JAVA} is missing")
  return()
endif()
execute_process(
  COMMAND "${JAVA}" -Xshare:dump "-XX:SharedClassListFile=${CLASS_LIST}"
          "-XX:SharedArchiveFile=${ARCHIVE}" "-Djava.class.path=${JAR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS "${ARCHIVE}")
  file(REMOVE "${ARCHIVE}")
  message(WARNING "host: no class archive: the JDK could not dump one (${status}):\n${output}")
endif()
