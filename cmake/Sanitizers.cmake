# QUILLOMAR_SANITIZE: every target configured after the include is built and
# linked with AddressSanitizer (LeakSanitizer with it) and
# UndefinedBehaviorSanitizer. Nothing recovers: the first finding ends the
# program with an error, so a test that meets one fails.
option(QUILLOMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QUILLOMAR_SANITIZE)
  set(quillomar_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${quillomar_sanitizer_flags})
  add_link_options(${quillomar_sanitizer_flags})
endif()
