# `make package`: a Debian package of what `cmake --install` puts in place, under /usr. Its
# Depends come from the libraries the binaries link (dpkg-shlibdeps, part of dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME faltrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Halmwerk)
set(CPACK_PACKAGE_CONTACT "Halmwerk <faltrix@halmwerk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "STL-Dateien ansehen, prüfen, reparieren und konvertieren")
set(CPACK_PACKAGE_DESCRIPTION
  "Faltrix shows triangle meshes from STL files (binary or ASCII, up to 10 million triangles),\
 merges identical corners, finds degenerate and duplicate triangles, holes and stray parts,\
 repairs normals and orientation and reports the statistics. faltrix-cli does the same from the\
 command line and converts OFF, OBJ, PLY, Open Inventor and VRML files to STL.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Software OpenGL where there is no driver, and Qt's German texts for the standard dialogs.
if(FALTRIX_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
