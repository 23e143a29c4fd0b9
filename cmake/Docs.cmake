# `docs`: the API reference from the public headers, with Doxygen. Not part of `all`.
find_package(Doxygen)
if(DOXYGEN_FOUND)
    set(OXA_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
    set(OXA_DOCS_INPUT ${PROJECT_SOURCE_DIR}/src)
    set(OXA_DOCS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/api-mainpage.md)
    configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/docs/Doxyfile @ONLY)
    add_custom_target(docs
        COMMAND ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/docs/Doxyfile
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "API reference in ${OXA_DOCS_OUTPUT}/html/index.html"
        VERBATIM)
    # The reference belongs to the "docs" component (the -doc package); it is there once `docs` has run.
    install(DIRECTORY ${OXA_DOCS_OUTPUT}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/html COMPONENT docs OPTIONAL)
endif()
