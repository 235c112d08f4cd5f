# The script engine: Duktape compiled as C++ from the source the system package installs, so that a script
# error unwinds through our frames with C++ exceptions and their destructors run. The packaged
# configuration switches C++ exceptions off; a copy with them on goes beside the source in the build folder
# (a quoted include finds the header beside the including file first).
find_path(DUKTAPE_SOURCE_DIR duktape.c PATHS /usr/share/duktape REQUIRED NO_DEFAULT_PATH)
set(duktape_dir ${CMAKE_BINARY_DIR}/duktape)
file(READ ${DUKTAPE_SOURCE_DIR}/duk_config.h duktape_config)
string(REPLACE "#undef DUK_USE_CPP_EXCEPTIONS" "#define DUK_USE_CPP_EXCEPTIONS" duktape_config "${duktape_config}")
if(NOT duktape_config MATCHES "#define DUK_USE_CPP_EXCEPTIONS")
    message(FATAL_ERROR "The Duktape configuration has no switch for C++ exceptions.")
endif()
file(CONFIGURE OUTPUT ${duktape_dir}/duk_config.h CONTENT "${duktape_config}" @ONLY)
configure_file(${DUKTAPE_SOURCE_DIR}/duktape.h ${duktape_dir}/duktape.h COPYONLY)
configure_file(${DUKTAPE_SOURCE_DIR}/duktape.c ${duktape_dir}/duktape.cpp COPYONLY)

# Not our code: built without our warnings.
add_library(quorvel_duktape OBJECT ${duktape_dir}/duktape.cpp)
target_compile_options(quorvel_duktape PRIVATE -w)
target_include_directories(quorvel_duktape SYSTEM PUBLIC ${duktape_dir})
