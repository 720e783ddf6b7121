# Fails when FILE is larger than LIMIT bytes.
file(SIZE "${FILE}" size)
math(EXPR kib "${size} / 1024")
if(size GREATER LIMIT)
  message(FATAL_ERROR "${FILE} is ${size} bytes (${kib} KiB), more than the ${LIMIT} allowed")
endif()
message(STATUS "${FILE}: ${size} bytes (${kib} KiB), within ${LIMIT}")
