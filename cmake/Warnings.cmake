# The warnings every target built from our own sources gets, and the option
# that makes them errors. Dependencies' headers (SDL, OpenAL, GoogleTest,
# the image and sound libraries) come in through imported targets, whose
# include folders CMake passes as system folders: their code warns nothing.
#
# Left off on purpose:
#   -Wsign-conversion   counts and indices are ints, as the code types them; it would want a cast at each container access
#   -Wfloat-equal       the exact comparisons are meant: a speed of zero, a position snapped to its cell, the NaN test
#   -Wswitch-enum       a switch with a default case leaves the other values to it on purpose; -Wswitch covers the rest
#   -Warith-conversion  repeats -Wconversion for arithmetic on operands that are already of the narrow type
#   -Wformat-truncation=2  takes every number at its widest; the buffers are sized for the values printed into them
#   -Weffc++            rules from before C++11 that flag sound code (members assigned in constructors' bodies)
#   -Wpadded            only reports where structs are padded; nothing to mend

option(QUILLOMAR_WERROR "Make compiler warnings errors (CI turns it on)" OFF)

set(quillomar_warning_flags
  -Wall -Wextra -Wpedantic
  -Wshadow
  -Wconversion
  -Wcast-align
  -Wcast-qual
  -Wnull-dereference
  -Wdouble-promotion
  -Wformat=2
  -Wimplicit-fallthrough
  -Wmisleading-indentation
  -Wmissing-declarations
  -Wundef
  -Wvla
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
  $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>
  $<$<COMPILE_LANGUAGE:CXX>:-Wextra-semi>
  $<$<COMPILE_LANGUAGE:CXX>:-Wzero-as-null-pointer-constant>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND quillomar_warning_flags
    -Wduplicated-cond
    -Wduplicated-branches
    -Wlogical-op
    -Wredundant-decls
    $<$<COMPILE_LANGUAGE:CXX>:-Wuseless-cast>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang's -Wconversion also turns on -Wsign-conversion, left off above.
  list(APPEND quillomar_warning_flags -Wno-sign-conversion)
endif()

# The warnings, as errors when QUILLOMAR_WERROR is on, for one target of ours.
function(quillomar_warnings target)
  target_compile_options(${target} PRIVATE ${quillomar_warning_flags}
    $<$<BOOL:${QUILLOMAR_WERROR}>:-Werror>)
endfunction()
