// A model file of any format the program reads, as an STL file the load pipeline takes: an STL
// file as it is, an OFF, OBJ, PLY, Open Inventor or VRML file converted into a temporary STL file
// that lives as long as the source. Nothing here touches the model store, so a caller keeps the
// model on screen when the file gives none.
#pragma once

#include <string>

#include "model/reporter.h"

namespace faltrix {

class StlSource {
 public:
  // Prepares `path`. A file no STL reader takes and no converter reads gets "Datei enthält keine
  // geeigneten Daten"; a conversion reports its own faults. Either way, and for a conversion that
  // gives no facet or breaks off, ok() is false. A file that cannot be opened is handed on as it
  // is, for the load to report it.
  StlSource(const std::string& path, double converterTolerance, Reporter& reporter);
  ~StlSource();  // removes the temporary file and its folder
  StlSource(const StlSource&) = delete;
  StlSource& operator=(const StlSource&) = delete;

  bool ok() const { return !stlPath_.empty(); }
  // The STL file to load: `path` itself, or the converted file.
  const std::string& stlPath() const { return stlPath_; }
  bool converted() const { return !temporaryFolder_.empty(); }

 private:
  std::string stlPath_;
  std::string temporaryFolder_;
};

}  // namespace faltrix
