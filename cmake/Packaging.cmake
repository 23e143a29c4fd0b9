# Debian packages with CPack: the run-time library, its development files (headers, CMake package,
# Designer plugin) and the example workstation. `cpack -G DEB` in the build folder, or the
# `package` target. Run-time dependencies come from dpkg-shlibdeps; the development package's
# dependencies on Qt's and Boost's headers are looked up with dpkg from the files this build used.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelk-oxa-ui-infrastructure)
set(CPACK_PACKAGE_VENDOR "Pelk")
set(CPACK_PACKAGE_CONTACT "Pelk Oxa maintainers <maintainers@pelk-oxa.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shared Qt user-interface library of the newsroom-automation workstation")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime devel workstation)
set(CPACK_COMPONENT_DEVEL_DEPENDS runtime)
set(CPACK_COMPONENT_WORKSTATION_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# dpkg-shlibdeps resolves our own libraries, which no installed package provides yet, from the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/src ${PROJECT_BINARY_DIR}/platform)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libpelk-oxa-ui-infrastructure${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 The event guard, the alert queue, playlist wrappers and their drag-and-drop format, dispatch hubs,
 options and their INI file, the action registry, the channel group editor, the inventory model,
 the channel status tile and reusable widgets, with the platform stand-in below them.")
set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME libpelk-oxa-ui-infrastructure-dev)
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVEL_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (development files)
 Headers, the CMake package PelkOxaUiInfrastructure and the Qt Designer plugin.")
set(CPACK_DEBIAN_WORKSTATION_PACKAGE_NAME pelk-oxa-workstation)
set(CPACK_DEBIAN_WORKSTATION_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_WORKSTATION_DESCRIPTION "Example newsroom-automation workstation over a simulated station")

# The Debian package that holds a file this build used, or nothing where dpkg does not know it.
function(oxa_owning_package file out)
    set(${out} "" PARENT_SCOPE)
    find_program(OXA_DPKG_QUERY dpkg-query)
    if(NOT OXA_DPKG_QUERY OR NOT EXISTS "${file}")
        return()
    endif()
    get_filename_component(real "${file}" REALPATH)
    foreach(candidate "${file}" "${real}")
        execute_process(COMMAND ${OXA_DPKG_QUERY} -S "${candidate}" OUTPUT_VARIABLE owner
            RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(rc EQUAL 0)
            string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
            set(${out} "${owner}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

set(oxa_dev_depends)
oxa_owning_package("${Qt6Widgets_DIR}/Qt6WidgetsConfig.cmake" oxa_qt_dev)
oxa_owning_package("${Boost_INCLUDE_DIRS}/boost/version.hpp" oxa_boost_dev)
foreach(pkg ${oxa_qt_dev} ${oxa_boost_dev})
    list(APPEND oxa_dev_depends ${pkg})
endforeach()
list(JOIN oxa_dev_depends ", " oxa_dev_depends)
set(CPACK_DEBIAN_DEVEL_PACKAGE_DEPENDS "${oxa_dev_depends}")

include(CPack)
