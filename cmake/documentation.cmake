# The manual pages of both programs (gzip-compressed, as Debian wants them) and the package's
# copyright file and changelog, installed under share/man and share/doc/faltrix.
set(FALTRIX_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/faltrix)
set(man_folder ${CMAKE_BINARY_DIR}/man)
set(VERSION ${PROJECT_VERSION})
set(man_pages faltrix-cli)
if(FALTRIX_BUILD_GUI)
  list(APPEND man_pages faltrix)
endif()
set(compressed_docs)
# compress_doc(FILE): FILE.gz beside FILE, without name or time stamp, so that builds agree.
function(compress_doc file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  set(compressed_docs ${compressed_docs} ${file}.gz PARENT_SCOPE)
endfunction()
foreach(page ${man_pages})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1 ${man_folder}/${page}.1 @ONLY)
  compress_doc(${man_folder}/${page}.1)
  install(FILES ${man_folder}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${man_folder}/changelog @ONLY)
compress_doc(${man_folder}/changelog)
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${man_folder}/changelog.gz ${PROJECT_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${FALTRIX_DOC_DESTINATION})
