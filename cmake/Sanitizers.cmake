# Sanitizer builds for CI: GRITWELL_SANITIZE=address (with leak and undefined-behaviour checks)
# or thread. Undefined behaviour stops the program as a memory error does, so no report can scroll
# past in a log while the run still passes.
if(GRITWELL_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(GRITWELL_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT GRITWELL_SANITIZE STREQUAL "")
    message(FATAL_ERROR "Unknown GRITWELL_SANITIZE value: ${GRITWELL_SANITIZE}")
endif()
