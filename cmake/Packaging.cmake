# Everything a user's machine gets besides the executables: man pages generated from their
# scdoc sources, the desktop entry, the MIME type, the application icon, the examples and the
# language reference; the install rules for all of it and the Debian package (CPack).
include(GNUInstallDirs)

find_program(ZINTAR_SCDOC scdoc)
if(NOT ZINTAR_SCDOC)
  message(FATAL_ERROR "scdoc is missing (it turns man/*.scd into man pages): apt-get install scdoc")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZINTAR_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(ZINTAR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ZINTAR_ICON_SIZES 16 22 24 32 48 64 128 256)

set(generated)
foreach(page zintar zintasm zintbind)
  set(src ${CMAKE_SOURCE_DIR}/man/${page}.1.scd)
  set(out ${ZINTAR_MAN_DIR}/${page}.1)
  # Debian keeps man pages compressed; gzip -n leaves no time stamp, so rebuilds are identical.
  add_custom_command(OUTPUT ${out} ${out}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ZINTAR_MAN_DIR}
                     COMMAND sh -c "'${ZINTAR_SCDOC}' < '${src}' > '${out}' && gzip -9n -c '${out}' > '${out}.gz'"
                     DEPENDS ${src}
                     COMMENT "Generating man page ${page}(1)" VERBATIM)
  list(APPEND generated ${out} ${out}.gz)
  install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(icon_outputs ${ZINTAR_ICON_DIR}/zintar.svg)
foreach(size ${ZINTAR_ICON_SIZES})
  list(APPEND icon_outputs ${ZINTAR_ICON_DIR}/${size}/zintar.png)
  install(FILES ${ZINTAR_ICON_DIR}/${size}/zintar.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/resources/desktop/make_icon.py
                           ${ZINTAR_ICON_DIR} ${ZINTAR_ICON_SIZES}
                   DEPENDS ${CMAKE_SOURCE_DIR}/resources/desktop/make_icon.py
                   COMMENT "Drawing the application icon" VERBATIM)
list(APPEND generated ${icon_outputs})
install(FILES ${ZINTAR_ICON_DIR}/zintar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The language reference: the hand-written introduction with the token tables filled in.
set(ZINTAR_TOKEN_TABLES ${CMAKE_SOURCE_DIR}/core/command_tokens.def)
foreach(table function_tokens sysvar_tokens)
  if(EXISTS ${CMAKE_SOURCE_DIR}/core/${table}.def)
    list(APPEND ZINTAR_TOKEN_TABLES ${CMAKE_SOURCE_DIR}/core/${table}.def)
  else()
    list(APPEND ZINTAR_TOKEN_TABLES ${CMAKE_SOURCE_DIR}/functions/${table}.def)
  endif()
endforeach()
set(ZINTAR_LANGUAGE_MD ${CMAKE_BINARY_DIR}/docs/language.md)
add_custom_command(OUTPUT ${ZINTAR_LANGUAGE_MD}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make_language_md.py
                           ${CMAKE_SOURCE_DIR}/docs/language/intro.md ${ZINTAR_LANGUAGE_MD} ${ZINTAR_TOKEN_TABLES}
                           ${CMAKE_SOURCE_DIR}/docs/language/token_notes.txt ${CMAKE_SOURCE_DIR}/core/message_texts.def
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_language_md.py ${CMAKE_SOURCE_DIR}/docs/language/intro.md
                           ${ZINTAR_TOKEN_TABLES} ${CMAKE_SOURCE_DIR}/docs/language/token_notes.txt
                           ${CMAKE_SOURCE_DIR}/core/message_texts.def
                   COMMENT "Generating the language reference" VERBATIM)
list(APPEND generated ${ZINTAR_LANGUAGE_MD})
install(FILES ${ZINTAR_LANGUAGE_MD} DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(zintar_desktop_files ALL DEPENDS ${generated})

install(TARGETS zintar zintasm zintbind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The runtime zintbind binds programs to, without debug information: zintbind finds it at
# ../libexec/zintar/ from its own directory.
if(CMAKE_STRIP)
  install(PROGRAMS $<TARGET_FILE_DIR:zintar>/zintar-stripped DESTINATION libexec/zintar)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zintar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zintar-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zintar.xml)
file(GLOB example_listings ${CMAKE_SOURCE_DIR}/examples/*.zas)
install(FILES ${example_listings} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cmake --build build --target package` writes build/zintar_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zintar)
set(CPACK_PACKAGE_VENDOR "ZINTAR developers")
set(CPACK_PACKAGE_CONTACT "ZINTAR developers <zintar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run-time interpreter of ZINTAR program files")
set(CPACK_PACKAGE_DESCRIPTION
    "Runs ZINTAR program files, a line-oriented BASIC-like language of the Windows 3.x era\n whose messages are German, in a window or headless with scripted input and a JSON\n transcript. With the assembler zintasm and the binder zintbind.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zintar)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Fonts are loaded by path or through fontconfig at run time, SDL2 (the window on a display)
# is loaded when a display is opened and cairo (the PDF page) and libcups (the queue) when a
# page is printed, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libcairo2, libcups2, xfonts-terminus | xfonts-unifont | xfonts-base, fonts-dejavu-core, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
