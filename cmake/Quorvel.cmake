# Build conventions shared by every component.

set(QUORVEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Werror)
# GCC 12 warns of overlapping copies and of subscripts out of bounds inside std::string when it inlines
# string code at -O3, where there are none; the checks would only stop optimised builds of correct code.
# The sanitised build finds real ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND QUORVEL_WARNINGS -Wno-restrict -Wno-array-bounds)
endif()

if(QUORVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments all code, the plug-ins too, so that coverage guides the search through
# them. Clang links the sanitizer runtimes into the programs only, which is why a plug-in may leave
# their symbols undefined there; its warnings differ from GCC's, which the ordinary builds enforce.
set(QUORVEL_PLUGIN_LINK_CHECK -Wl,--no-undefined)
if(QUORVEL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link
        "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/SourceLocationFallback.h>")
    list(APPEND QUORVEL_WARNINGS -Wno-error)
    set(QUORVEL_PLUGIN_LINK_CHECK "")
endif()

# The leak checker's options for every test. It walks the thread-local storage of every thread, but not
# the blocks that the loader allocates for the thread-local variables of a library opened with dlopen:
# this compiler's runtime takes each such block's extent from a header in front of it that the C library
# no longer writes, and where GnuTLS's block (which libcurl brings in with a plug-in) happened to start
# 16 bytes into a page, it walked a made-up range and crashed. Those blocks still count: the checker
# holds whatever the loader allocated reachable and walks it, as it walks the static storage.
set(QUORVEL_LSAN_OPTIONS "intercept_tls_get_addr=0:print_suppressions=0:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")

# Applies the project's warnings to a target of our own code.
function(quorvel_warnings target)
    target_compile_options(${target} PRIVATE ${QUORVEL_WARNINGS})
endfunction()

# Makes the api/ folder of the current component includable as "COMPONENT/api/X.h" by whoever links
# TARGET, and nothing else of the component: the include root holds only a link to that folder.
function(quorvel_expose_api target component)
    set(root ${CMAKE_BINARY_DIR}/include/${component})
    file(MAKE_DIRECTORY ${root}/${component})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/api ${root}/${component}/api SYMBOLIC)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# quorvel_library(NAME [STATIC|SHARED] [API COMPONENT] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A component library. Its api/ folder (if API is given) is public; the rest of it is private.
function(quorvel_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "API" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PUBLIC_INCLUDES" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    quorvel_warnings(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_PUBLIC_INCLUDES)
        target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDES})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    if(ARG_API)
        quorvel_expose_api(${name} ${ARG_API})
    endif()
endfunction()

# quorvel_plugin(NAME SOURCES ... [LIBS ...])
# A plug-in: one shared object in plugins/ that exports only GetPlugIn.
function(quorvel_plugin name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    quorvel_warnings(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE quorvel_host quorvel_plugin_registration ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUORVEL_PLUGIN_DIR})
    target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin.map
                        ${QUORVEL_PLUGIN_LINK_CHECK})
    set_property(GLOBAL APPEND PROPERTY QUORVEL_PLUGINS ${name})
endfunction()

# quorvel_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest executable registered with ctest.
function(quorvel_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    quorvel_warnings(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                               QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "LSAN_OPTIONS=${QUORVEL_LSAN_OPTIONS}")
endfunction()

# Adds every child folder that has a CMakeLists.txt, in name order.
function(quorvel_add_children)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
