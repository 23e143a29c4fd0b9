# Sanitizer builds apply to every target of the tree, so the library, the stand-in and the tests are
# instrumented alike.
if(OXA_SANITIZE AND OXA_TSAN)
    message(FATAL_ERROR "OXA_SANITIZE and OXA_TSAN cannot be combined")
endif()
if(OXA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(OXA_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Posted events are handed over under Qt's own locks, invisible to ThreadSanitizer: every
    # QCoreApplication::postEvent of this project's code goes through tools/tsan/QtEventHandOver.cpp.
    add_link_options(-Wl,--wrap=_ZN16QCoreApplication9postEventEP7QObjectP6QEventi)
endif()
if(OXA_BUILD_FUZZ)
    # Coverage for libFuzzer in every target, so the library's and the stand-in's branches guide it; only
    # the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt).
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
