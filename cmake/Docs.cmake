# `docs`: the API reference from the public headers, with Doxygen, as HTML and (where Qt's help generator
# is installed) as a Qt help file for Qt Creator and Assistant. Not part of `all`; `cmake --install`
# installs whatever it built, in the component "docs".
find_package(Doxygen)
if(DOXYGEN_FOUND)
    set(OXA_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
    set(OXA_DOCS_INPUT ${PROJECT_SOURCE_DIR}/src)
    set(OXA_DOCS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/api-mainpage.md)
    # Pages of the reference besides the headers: the module author's guide, the namespaces and the guide's
    # example programs.
    set(OXA_DOCS_PAGES ${PROJECT_SOURCE_DIR}/docs/module-guide.md ${PROJECT_SOURCE_DIR}/docs/namespaces.dox
        ${PROJECT_SOURCE_DIR}/docs/examples.dox)
    string(JOIN " " OXA_DOCS_PAGES ${OXA_DOCS_PAGES})
    set(OXA_DOCS_QCH_NAME pelk_oxa_ui_infrastructure.qch)
    # Qt's own help generator (Debian: qt6-documentation-tools), not Qt 5's of the same name.
    find_program(OXA_QHELPGENERATOR qhelpgenerator
        HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/libexec
        NO_DEFAULT_PATH)
    if(OXA_QHELPGENERATOR)
        set(OXA_DOCS_GENERATE_QHP YES)
    else()
        set(OXA_DOCS_GENERATE_QHP NO)
        set(OXA_QHELPGENERATOR "")
        message(STATUS "No Qt 6 qhelpgenerator: the docs target builds HTML only")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/docs/Doxyfile @ONLY)
    add_custom_target(docs
        COMMAND ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/docs/Doxyfile
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "API reference in ${OXA_DOCS_OUTPUT}/html/index.html"
        VERBATIM)

    # Where the Qt help file goes, relative to the prefix; Qt Creator and Assistant register it from there.
    set(OXA_INSTALL_QCH_DIR ${CMAKE_INSTALL_DATADIR}/qt6/doc CACHE STRING
        "Where `cmake --install` puts the API reference's Qt help file, relative to the prefix")
    install(DIRECTORY ${OXA_DOCS_OUTPUT}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/html
        COMPONENT docs OPTIONAL)
    install(FILES ${OXA_DOCS_OUTPUT}/${OXA_DOCS_QCH_NAME} DESTINATION ${OXA_INSTALL_QCH_DIR}
        COMPONENT docs OPTIONAL)
endif()
